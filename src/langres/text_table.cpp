/*
 * Turns the tab-separated text table into rows and judges it against a fixed list of numbers.
 * ParseTextTable cuts the input into lines and gives each to ParseLine, which adds one row, one
 * problem or nothing to the table. CheckTextTable starts from those problems and adds what the
 * rows themselves show, such as duplicates and missing numbers. A bad line does not stop the
 * parsing, so one run reports on the whole input.
 */
#include "langres/text_table.h"

#include <charconv>
#include <map>
#include <set>

namespace tavex::langres {

namespace {

// The numbers as the libraries have always grouped them; 3760-3765 are the firmware download's
// messages that once were fixed texts, 9090-9091 the registration window's failed deregistration.
constexpr int kNumberRanges[][2] = {
    {1, 1},       {1000, 1005}, {1010, 1012}, {1020, 1021}, {1030, 1032}, {1040, 1041}, {1050, 1055},
    {1060, 1065}, {1080, 1081}, {1100, 1102}, {1120, 1122}, {1200, 1203}, {1210, 1214}, {1220, 1223},
    {1300, 1305}, {1500, 1507}, {2000, 2006}, {2100, 2111}, {2200, 2210}, {2300, 2304}, {2306, 2306},
    {2310, 2310}, {2401, 2408}, {2410, 2410}, {2413, 2414}, {2500, 2511}, {2600, 2605}, {2700, 2706},
    {2800, 2801}, {2900, 2913}, {3000, 3007}, {3100, 3111}, {3200, 3200}, {3300, 3307}, {3500, 3507},
    {3510, 3513}, {3522, 3528}, {3600, 3600}, {3620, 3621}, {3630, 3633}, {3700, 3714}, {3720, 3759},
    {3760, 3765}, {5300, 5353}, {9000, 9089}, {9090, 9091},
};

std::string LinePrefix(int line) {
    return "line " + std::to_string(line) + ": ";
}

// Resolves the escapes of one text; false on a lone or unknown backslash escape.
bool Unescape(std::string_view field, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            text += c;
            continue;
        }
        // Steps to the character after the backslash; a backslash at the end of the text has none
        // and fails. As pairs are consumed from the left, \\t yields a backslash and the letter t,
        // not a tab.
        if (++i == field.size()) return false;
        switch (field[i]) {
            case 't':
                text += '\t';
                break;
            case 'n':
                text += '\n';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

void ParseLine(std::string_view line, int lineNumber, TextTable& table) {
    // The split at line feeds leaves the carriage return of a CR LF line end, which would
    // otherwise become part of the English text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    std::size_t tab1 = line.find('\t');
    // Without a first tab, tab2 is npos as well, so one test below covers both too few cases; the
    // further search there finds a third tab.
    std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
        table.problems.push_back(LinePrefix(lineNumber) + "expected three columns separated by tabs");
        return;
    }
    std::string_view numberField = line.substr(0, tab1);
    TextRow row;
    row.line = lineNumber;
    // from_chars skips no blanks and takes no plus sign, and the test of end refuses trailing
    // characters, so " 12", "+12" and "12a" all fail. A number too large for int is reported
    // through ec.
    auto [end, ec] = std::from_chars(numberField.data(), numberField.data() + numberField.size(), row.number);
    if (numberField.empty() || ec != std::errc() || end != numberField.data() + numberField.size() ||
        row.number < 0 || row.number > 0xFFFF) {
        table.problems.push_back(LinePrefix(lineNumber) + "\"" + std::string(numberField) +
                                 "\" is not a text number from 0 to 65535");
        return;
    }
    if (!Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1), row.german) ||
        !Unescape(line.substr(tab2 + 1), row.english)) {
        table.problems.push_back(LinePrefix(lineNumber) + "a backslash that is not \\t, \\n or \\\\");
        return;
    }
    // Reached only by a fully readable line. A line refused above leaves no row, so CheckTextTable
    // also reports its number as missing if it is an expected one that no other line gives.
    table.rows.push_back(std::move(row));
}

}  // namespace

TextTable ParseTextTable(std::string_view tsv) {
    TextTable table;
    int lineNumber = 0;
    while (!tsv.empty()) {
        std::size_t nl = tsv.find('\n');
        // Blank and comment lines count too, so that the reported numbers match the file.
        ++lineNumber;
        // Without a further line feed nl is npos and substr takes the rest, so a last line without
        // a line end is still read.
        ParseLine(tsv.substr(0, nl), lineNumber, table);
        tsv.remove_prefix(nl == std::string_view::npos ? tsv.size() : nl + 1);
    }
    return table;
}

const std::vector<int>& LanguageTextNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> all;
        // Both ends belong to a range: {1010, 1012} gives 1010, 1011 and 1012. Nothing sorts the
        // result, so the ranges themselves must ascend without overlapping.
        for (const auto& range : kNumberRanges)
            for (int n = range[0]; n <= range[1]; ++n) all.push_back(n);
        return all;
    }();
    return numbers;
}

std::vector<std::string> CheckTextTable(const TextTable& table) {
    std::vector<std::string> problems = table.problems;
    const std::vector<int>& expected = LanguageTextNumbers();
    std::set<int> wanted(expected.begin(), expected.end());
    std::map<int, int> firstLine;
    for (const TextRow& row : table.rows) {
        std::string at = LinePrefix(row.line) + "text " + std::to_string(row.number);
        auto [it, fresh] = firstLine.emplace(row.number, row.line);
        if (!fresh)
            problems.push_back(at + " is given again (first on line " + std::to_string(it->second) + ")");
        if (!wanted.count(row.number)) problems.push_back(at + " is not one of the library's numbers");
        if (row.german.empty()) problems.push_back(at + " has no German text");
        if (row.english.empty()) problems.push_back(at + " has no English text");
    }
    // A row with an empty text is in firstLine as well, so its number is not also reported as
    // missing.
    for (int n : expected)
        if (!firstLine.count(n)) problems.push_back("text " + std::to_string(n) + " is missing");
    return problems;
}

}  // namespace tavex::langres
