#pragma once
#include <string>

#include "language/language_state.h"

namespace tavex::plugin::registration {

// A message or caption text of the registration code: the current language's, from UiText like
// every other text. The host's main window and the registration window load them, with the German
// fallback, before the registration code shows anything.
std::string RegistrationText(const language::LanguageState& language, int textNumber);

// The box titles of the registration code.
inline constexpr const char* kRegistrationTitle = "KRB_TAVEX";

}  // namespace tavex::plugin::registration
