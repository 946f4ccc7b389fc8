#pragma once
#include <QString>

namespace tavex::service {

// Creates the language object of the current language anew, as the service dialogs do when they
// load; a language that cannot be had leaves the design captions.
void RenewLanguageResource();

// Text `number` of the language object, or the design caption.
QString DialogText(int number, const char* designCaption);

}  // namespace tavex::service
