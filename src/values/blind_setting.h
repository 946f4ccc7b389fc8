#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// Codes of the sunblind position selectors: 0 Up, 1 Down, 2 Stop, 3 No action, 4 Position,
// 5 user defined, 7 Automatic ("SET_NUL" with zeros). There is no code 6.
using PositionChoice = std::int32_t;
inline constexpr PositionChoice kPositionUp = 0;
inline constexpr PositionChoice kPositionDown = 1;
inline constexpr PositionChoice kPositionStop = 2;
inline constexpr PositionChoice kPositionNoAction = 3;
inline constexpr PositionChoice kPositionFree = 4;
inline constexpr PositionChoice kPositionUserDefined = 5;
inline constexpr PositionChoice kPositionAutomatic = 7;

// Codes of "UCPTsafeRstPos": 0 No action ("ST_OFF"), 1 Last position ("ST_ON"), 2 user defined.
using AlarmEndChoice = std::int32_t;
inline constexpr AlarmEndChoice kAlarmEndUserDefined = 2;

// PositionChoice of a setting text. The empty text is 0 (Up). "SET_STATE" 0/180 is Up, 100/-180
// Down, with other numbers Position; "SET_STOP", "SET_NO_FUNC" and "SET_NUL" with 0/0 are 2, 3 and
// 7; everything else is 5. Numbers are read with "." or "," and rounded half to even.
PositionChoice BlindSettingToIndex(std::string_view text);

// What a position cell of the value-table pairs holds: only the sunblind controller's
// "UCPTovrStpState" cell keeps 7 (Automatic); every other position cell holds 7 as 5.
PositionChoice StoredPositionChoice(PositionChoice decoded, bool cellHoldsAutomatic);

// AlarmEndChoice: "ST_OFF" 0, "ST_ON" 1, anything else (the empty text included) 2; exact compare.
AlarmEndChoice SwitchStateToIndex(std::string_view text);
// And back: "ST_OFF" / "ST_ON"; nullopt for user defined (the device's text is put back).
std::optional<std::string_view> AlarmEndChoiceText(AlarmEndChoice choice);

// Text of a freely chosen position: "SET_STATE", the value with one decimal and the rotation with
// two, read and written with the decimal separator; a text that is no number counts as 0. Any
// choice other than 4 gives "0".
std::string BuildPositionSetting(PositionChoice choice, std::string_view value, std::string_view rotation,
                                 char decimalSeparator);

// Texts of the fixed choices: Up "SET_STATE 0.0 180.00", Down "SET_STATE 100.0 -180.00",
// Stop "SET_STOP 0.0 0.00", No action "SET_NO_FUNC 0.0 0.00", Automatic "SET_NUL 0.0 0.00" (with the
// separator). nullopt for Position, user defined and unknown codes.
std::optional<std::string> PositionChoiceSetting(PositionChoice choice, char decimalSeparator);

}  // namespace tavex::values
