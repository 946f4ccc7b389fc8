#pragma once
#include <string>

namespace tavex::language {
struct LanguageState;
}

namespace tavex::plugin {

// The message or caption text `textNumber` of the current language. Until the main window has loaded the
// texts, the English wording of the host interface's errors stands in, so that
// an error never reaches the host without a text.
std::string PlugInText(const language::LanguageState& language, int textNumber);

// Raises the plug-in error n (20000..20006) with source "KRB_TAVEX" as an AutomationError.
[[noreturn]] void RaisePlugInError(int number, const std::string& description);

}  // namespace tavex::plugin
