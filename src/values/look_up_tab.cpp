/*
 * Builds look-up texts for an input kind and maps such texts back to a logic choice. Reading
 * splits the text into six numbers first and then compares the truth-table digits with the known
 * functions. Whatever cannot be read or matched ends as user defined, so the reading side has no
 * separate error result.
 */
#include "values/look_up_tab.h"

#include <array>
#include <optional>

#include "values/number_text.h"

namespace tavex::values {

namespace {

constexpr std::int32_t kUserDefinedLogic = 7;

struct TruthTable {
    std::array<int, 4> Digits;
    std::int32_t Choice;
};

// The digit rows are all different, so at most one can match and their order does not matter.
constexpr std::array<TruthTable, 6> kLogicFunctions{{
    {{0, 0, 0, 1}, 1},
    {{0, 1, 1, 1}, 2},
    {{0, 1, 1, 0}, 3},
    {{1, 1, 1, 0}, 4},
    {{1, 0, 0, 0}, 5},
    {{1, 0, 0, 1}, 6},
}};

// The six fields as whole numbers, or nullopt when the text does not have that form.
std::optional<std::array<std::int32_t, 6>> ReadFields(std::string_view text) {
    std::array<std::int32_t, 6> fields{};
    auto blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    auto first = ReadWholeNumber(text.substr(0, blank));
    if (!first) return std::nullopt;
    fields[0] = *first;
    for (int k = 1; k < 6; ++k) {
        // Field 2 follows the blank already found above; each later field first moves on to the
        // next blank.
        if (k > 1) {
            blank = text.find(' ', blank + 1);
            if (blank == std::string_view::npos) return std::nullopt;
        }
        // The two characters are normally a digit and the blank after it, which ReadWholeNumber
        // ignores. The start is at most the text's length, so substr cannot throw; a blank at the
        // very end gives an empty field and nullopt.
        auto field = ReadWholeNumber(text.substr(blank + 1, 2));
        if (!field) return std::nullopt;
        fields[k] = *field;
    }
    return fields;
}

}  // namespace

std::string SetLookUpTabInput(std::string_view pattern, std::string_view kind) {
    // "0 0 0 1 1 0" is cut to "0 0 0 1", and "LAMP" makes it "0 0 0 1 0 0". With an unknown kind
    // only the cut text remains, which LookUpTabToLogicIndex reads as 7 for want of blanks.
    std::string text(pattern.substr(0, 7));
    if (kind == "LAMP") text += " 0 0";
    if (kind == "LOGIC") text += " 1 0";
    return text;
}

std::int32_t LookUpTabToLogicIndex(std::string_view pattern) {
    // Must come before ReadFields, which would reject the empty text and so give 7.
    if (pattern.empty()) return 0;
    auto fields = ReadFields(pattern);
    if (!fields) return kUserDefinedLogic;
    const auto& d = *fields;
    // Four ones with a fifth digit of 0 match neither this test nor a table row, and give 7.
    if (d[0] == 1 && d[1] == 1 && d[2] == 1 && d[3] == 1 && d[4] == 1) return 0;
    for (const auto& row : kLogicFunctions) {
        if (d[0] == row.Digits[0] && d[1] == row.Digits[1] && d[2] == row.Digits[2] &&
            d[3] == row.Digits[3]) {
            return row.Choice;
        }
    }
    return kUserDefinedLogic;
}

}  // namespace tavex::values
