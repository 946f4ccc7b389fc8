/*
 * Loads the text table once per test program and copies one language's column into a
 * LanguageState.
 */
#include "support/library_texts.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavex::test {

const std::map<int, langres::TextRow>& LibraryTexts() {
    // If the reading throws, the static stays unset and the next call tries again.
    static const std::map<int, langres::TextRow> texts = [] {
        std::ifstream in(TAVEX_TEXT_TABLE);
        if (!in) throw std::runtime_error(std::string("cannot read ") + TAVEX_TEXT_TABLE);
        std::stringstream text;
        text << in.rdbuf();
        std::map<int, langres::TextRow> rows;
        // A later row with the same number replaces the earlier one.
        for (langres::TextRow& row : langres::ParseTextTable(text.str()).rows)
            rows[row.number] = std::move(row);
        return rows;
    }();
    return texts;
}

void UseEnglishLibraryTexts(language::LanguageState& language) {
    for (const auto& [number, row] : LibraryTexts()) language.UiText[number] = row.english;
}

void UseGermanLibraryTexts(language::LanguageState& language) {
    for (const auto& [number, row] : LibraryTexts()) language.UiText[number] = row.german;
}

}  // namespace tavex::test
