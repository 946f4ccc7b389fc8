#pragma once
#include <QString>

#include "language/language_state.h"

namespace tavex::service::dialogs {

// Creates the language object of the current language anew, as the service dialogs do when they
// load; a language that cannot be had leaves the design captions.
void RenewLanguageResource(language::LanguageState& language);

// Text `number` of the language object, or the design caption.
QString DialogText(const language::LanguageState& language, int number, const char* designCaption);

}  // namespace tavex::service::dialogs
