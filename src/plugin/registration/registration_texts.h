#pragma once
#include <string>

#include "language/language_state.h"

namespace tavex::plugin {

// A message or caption text of the registration code in the current language; before any texts are
// loaded, the English wording, so that no box or caption is ever blank.
std::string RegistrationText(const language::LanguageState& language, int textNumber);

// The box titles of the registration code.
inline constexpr const char* kRegistrationTitle = "KRB_TAVEX";
inline constexpr const char* kApplicationTitle = "KRB_TAVEX - LNS-Plug-In";

}  // namespace tavex::plugin
