/*
 * Turns a language's texts into QString, reading them as UTF-8, and cuts its decimal mark to the
 * first char of the stored string.
 */
#include "widgets/ui_language.h"

#include "language/language_state.h"
#include "language/ui_text.h"

namespace tavex::widgets {

QString UiTextOf(const language::LanguageState& language, int number) {
    return QString::fromStdString(language::UiText(language, number));
}

char DecimalSeparatorOf(const language::LanguageState& language) {
    const std::string& separator = language.DecimalSeparator;
    return separator.empty() ? ',' : separator.front();
}

}  // namespace tavex::widgets
