#include "service/dialogs/dialog_texts.h"

#include "language/language_object.h"
#include "language/language_state.h"

namespace tavex::service {

void RenewLanguageResource() {
    try {
        language::CreateLanguageResource(language::Language());
    } catch (const std::exception&) {
        // The dialog keeps its design captions.
    }
}

QString DialogText(int number, const char* designCaption) {
    return QString::fromStdString(language::CaptionText(language::Language(), number, designCaption));
}

}  // namespace tavex::service
