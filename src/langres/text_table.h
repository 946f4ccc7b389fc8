#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavex::langres {

// One text number with its German and its English text.
struct TextRow {
    int number = 0;
    std::string german;
    std::string english;
    int line = 0;  // where the row stands in the table file, counted from 1
};

struct TextTable {
    std::vector<TextRow> rows;          // in file order
    std::vector<std::string> problems;  // lines that could not be read, with their line number
};

// Reads the text table: one row per line, "number<TAB>German<TAB>English", UTF-8. Blank lines and
// lines starting with "#" are skipped. Within a text, "\t", "\n" and "\\" stand for a tab, a line
// break and a backslash; every other character, blanks included, is taken as it stands. A line that
// cannot be read is left out and reported in `problems`.
TextTable ParseTextTable(std::string_view tsv);

// The 415 text numbers that both language libraries serve, ascending.
const std::vector<int>& LanguageTextNumbers();

// Everything that is wrong with a table: unreadable lines, a number given twice, an empty text, a
// number of LanguageTextNumbers() that is missing, or a number that does not belong there. Empty when
// the table is sound.
std::vector<std::string> CheckTextTable(const TextTable& table);

}  // namespace tavex::langres
