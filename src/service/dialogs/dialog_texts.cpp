#include "service/dialogs/dialog_texts.h"

#include "language/language_object.h"

namespace tavex::service {

void RenewLanguageResource() {
    try {
        language::CreateLanguageResource();
    } catch (const std::exception&) {
        // The dialog keeps its design captions.
    }
}

QString DialogText(int number, const char* designCaption) {
    return QString::fromStdString(language::CaptionText(number, designCaption));
}

}  // namespace tavex::service
