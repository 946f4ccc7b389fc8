#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tavex::values {

// A "UCPTlookUpTab" text: six digits joined by single blanks. Digits 1 to 4 are the truth table,
// digit 5 the input kind (0 standard, 1 logic input), digit 6 is 0.

// The first seven characters of the pattern (the four table digits with their blanks; all of it
// when shorter), then " 0 0" for kind "LAMP", " 1 0" for "LOGIC"; any other kind adds nothing.
// The kind is compared exactly.
std::string SetLookUpTabInput(std::string_view pattern, std::string_view kind);

// LogicChoice of a look-up text: 0 Prioritization (digits 1 to 5 all 1), then by digits 1 to 4:
// 1 AND 0001, 2 OR 0111, 3 XOR 0110, 4 NAND 1110, 5 NOR 1000, 6 NXOR 1001, 7 user defined otherwise.
// Field 1 is the text before the first blank, field k (2 to 6) the two characters after the
// (k-1)-th blank; each is read as a whole number and field 6 is not used. The empty text gives 0; a
// text without five blanks or with a field that is no number gives 7.
std::int32_t LookUpTabToLogicIndex(std::string_view pattern);

}  // namespace tavex::values
