#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// The three fields of a setting text, cut at its first and second blank: the function word before
// the first blank, the value between them, the rotation after the second blank (further blanks stay
// in it). nullopt for a text with fewer than two blanks.
struct SettingFields {
    std::string_view Word;
    std::string_view Value;
    std::string_view Rotation;
};
std::optional<SettingFields> SplitSettingText(std::string_view text);

// A setting text whose value and rotation both read as numbers ("." or ",", blanks around a number
// ignored), rounded half to even into 32 bits. nullopt for the empty text, fewer than two blanks, an
// empty or non-numeric field, or a number beyond 32 bits. The setting decoders all start here.
struct SettingParts {
    std::string_view Word;
    std::int32_t Value = 0;
    std::int32_t Rotation = 0;
};
std::optional<SettingParts> ReadSettingText(std::string_view text);

// The value (second field) and the rotation (third field) as whole numbers; 0 for the empty text, a
// text with fewer than two blanks, or a field that is no number (or beyond 32 bits).
std::int32_t GetSettingValue(std::string_view text);
std::int32_t GetSettingRotation(std::string_view text);

// "WORD value rotation": the value with one decimal, the rotation with two, both with the separator.
std::string BuildSettingText(std::string_view word, double value, double rotation, char decimalSeparator);

// Switch state texts of check boxes: 0 (unchecked) only for exactly "ST_OFF", 1 for every other
// text, the empty text included; and back, "ST_ON" for a ticked box, "ST_OFF" otherwise.
inline constexpr std::string_view kSwitchOn = "ST_ON";
inline constexpr std::string_view kSwitchOff = "ST_OFF";
std::int16_t SwitchStateToCheck(std::string_view text);
std::string_view CheckToSwitchState(bool checked);

}  // namespace tavex::values
