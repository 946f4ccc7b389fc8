#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// Codes of the dimmer panel's selectors (LMD, HEA, DIU, LDA), held in their value-table pairs.
using StateChoice = std::int32_t;     // 0 Off, 1 On, 2 No action, 3 Value, 4 user defined
using OverrideChoice = std::int32_t;  // 0 Off, 1 On, 2 No action, 3 Value, 4 Actual value, 5 user defined
using LogicChoice = std::int32_t;     // 0 Prioritization, 1 AND .. 6 NXOR, 7 user defined
using InputKind = std::int32_t;       // 0 standard input, 1 logic input
inline constexpr StateChoice kStateValue = 3;
inline constexpr StateChoice kStateUserDefined = 4;
inline constexpr OverrideChoice kOverrideValue = 3;
inline constexpr OverrideChoice kOverrideActualValue = 4;
inline constexpr OverrideChoice kOverrideUserDefined = 5;
inline constexpr LogicChoice kLogicUserDefined = 7;

// StateChoice of a setting text: "SET_OFF", "SET_ON", "SET_NO_FUNC" with value and rotation both
// rounding to 0 give 0, 1, 2; "SET_STATE" gives 3 whatever its numbers; everything else gives 4,
// the empty text, a text not of three fields and a field that is no number included. Value and
// rotation are read with "." or ",", blanks around them ignored, halves to even.
StateChoice DimSettingToIndex(std::string_view text);

// OverrideChoice: as DimSettingToIndex, with "SET_NUL" giving 4 whatever its numbers and 5 for
// everything that is 4 there.
OverrideChoice DimSettingNulToIndex(std::string_view text);

// InputKind of a look-up text: the first of its last three characters (digit 5 of a six-digit
// text) as a number when it is a digit, else 0. A digit other than 0 or 1 is returned as it is.
InputKind LookUpTabToInputKind(std::string_view text);

// The texts that a pick writes: 0 to 2 their word with zero value and rotation, 3 "SET_STATE" with
// the value (one decimal) and rotation zero; OverrideChoice 4 "SET_NUL" with zeros. nullopt for the
// user-defined code and anything else (the caller puts back the device's own text).
std::optional<std::string> StateChoiceSetting(StateChoice choice, double value, char decimalSeparator);
std::optional<std::string> OverrideChoiceSetting(OverrideChoice choice, double value, char decimalSeparator);

// Look-up text of a logic function: 0 is always "1 1 1 1 1 0"; 1 to 6 their four table digits with
// the input-kind digit (0 or 1) and a final 0. nullopt for 7 and anything else, and for an input kind
// other than 0 or 1.
std::optional<std::string> LogicChoiceLookUpTab(LogicChoice choice, InputKind kind);

// The kind word that SetLookUpTabInput takes: "LAMP" for 0, "LOGIC" for 1, "" otherwise.
std::string_view InputKindWord(InputKind kind);

}  // namespace tavex::values
