/*
 * Keeps a failed creation of the language object from reaching the dialogs' constructors and gives
 * them captions as QString, so that none of them needs a handler or a conversion.
 */
#include "service/dialogs/dialog_texts.h"

#include "language/language_object.h"

namespace tavex::service::dialogs {

void RenewLanguageResource(language::LanguageState& language) {
    try {
        language::CreateLanguageResource(language);
    } catch (const std::exception&) {
        // The dialog keeps its design captions.
    }
}

QString DialogText(const language::LanguageState& language, int number, const char* designCaption) {
    return QString::fromStdString(language::CaptionText(language, number, designCaption));
}

}  // namespace tavex::service::dialogs
