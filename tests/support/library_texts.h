#pragma once
// The texts the language libraries are built from (src/langres/texts.tsv), for tests that show or
// compare what the user reads.
#include <map>

#include "langres/text_table.h"
#include "language/language_state.h"

namespace tavex::test {

// Every row of the table by text number.
const std::map<int, langres::TextRow>& LibraryTexts();

// Puts the English library's texts into `language` (the numbers it holds already keep their place).
void UseEnglishLibraryTexts(language::LanguageState& language);
// The same with the German library's texts.
void UseGermanLibraryTexts(language::LanguageState& language);

}  // namespace tavex::test
