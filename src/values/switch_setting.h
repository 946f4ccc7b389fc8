#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// Codes of the lamp actuator's state selectors.
using SwitchChoice = std::int32_t;          // 0 Off, 1 On, 2 No action, 3 user defined
using SwitchOverrideChoice = std::int32_t;  // 0 Off, 1 On, 2 No action, 3 Actual value, 4 user defined
inline constexpr SwitchChoice kSwitchUserDefined = 3;
inline constexpr SwitchOverrideChoice kSwitchOverrideUserDefined = 4;

// "SET_OFF", "SET_ON", "SET_NO_FUNC" with value and rotation both rounding to 0 give 0, 1, 2;
// everything else (a "SET_STATE" text included) is user defined. Numbers are read with "." or ",".
SwitchChoice SwitchSettingToIndex(std::string_view text);
// The same list with "SET_NUL" (value and rotation 0) as 3.
SwitchOverrideChoice SwitchSettingNulToIndex(std::string_view text);

// The texts a pick writes: the word with zero value and rotation; nullopt for user defined.
std::optional<std::string> SwitchChoiceSetting(SwitchChoice choice, char decimalSeparator);
std::optional<std::string> SwitchOverrideChoiceSetting(SwitchOverrideChoice choice, char decimalSeparator);

}  // namespace tavex::values
