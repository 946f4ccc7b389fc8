#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavex::text {

// Where the writers of a whole number differ: which blanks may stand around it, and whether a
// leading "+" is taken.
struct WholeNumberForm {
    std::string_view blanks = " \t";
    bool plusSign = true;
};

// A whole number as stored in INI files and extension values: optional blanks around, an optional
// sign, decimal digits. nullopt for anything else, the empty text included, or beyond 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, WholeNumberForm form = {});

// A number as a version text's last characters are read: optional blanks around, an optional sign,
// digits with at most one decimal point (at least one digit). nullopt for anything else.
std::optional<double> ParseDecimalNumber(std::string_view text);

}  // namespace tavex::text
