#pragma once
#include <QString>

namespace tavex::language {
struct LanguageState;
}

namespace tavex::widgets {

// Text `number` of the language; empty for a number it lacks.
QString UiTextOf(const language::LanguageState& language, int number);
// The language's decimal mark; ',' while it names none.
char DecimalSeparatorOf(const language::LanguageState& language);

}  // namespace tavex::widgets
