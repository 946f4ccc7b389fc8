/*
 * Hands a registration text number to UiText, which does the look-up for the given language.
 */
#include "plugin/registration/registration_texts.h"

#include "language/ui_text.h"

namespace tavex::plugin::registration {

std::string RegistrationText(const language::LanguageState& language, int textNumber) {
    return language::UiText(language, textNumber);
}

}  // namespace tavex::plugin::registration
