/*
 * Maps setting texts to selector codes and back through one word table. Both lists use that table
 * and differ in how many leading words they take; the code just past those words means user
 * defined.
 */
#include "values/switch_setting.h"

#include <array>

#include "values/setting_text.h"

namespace tavex::values {

namespace {

// A word's position is its code. SET_NUL stays last so that the three-word list cannot reach it:
// "SET_NUL 0.0 0.00" gives 3 from both readers, once as user defined and once as the fourth word.
constexpr std::array<std::string_view, 4> kWords{"SET_OFF", "SET_ON", "SET_NO_FUNC", "SET_NUL"};

// Index of the word among the first `count` words when both numbers are 0, else `userDefined`.
std::int32_t Classify(std::string_view text, std::size_t count, std::int32_t userDefined) {
    auto parts = values::ReadSettingText(text);
    if (!parts || parts->Value != 0 || parts->Rotation != 0) return userDefined;
    for (std::size_t i = 0; i < count; ++i) {
        if (parts->Word == kWords[i]) return static_cast<std::int32_t>(i);
    }
    return userDefined;
}

std::optional<std::string> Setting(std::int32_t choice, std::size_t count, char separator) {
    // The user-defined code equals count, so it ends here, as a negative code does, before kWords
    // is indexed.
    if (choice < 0 || choice >= static_cast<std::int32_t>(count)) return std::nullopt;
    return values::BuildSettingText(kWords[choice], 0, 0, separator);
}

}  // namespace

SwitchChoice SwitchSettingToIndex(std::string_view text) {
    return Classify(text, 3, kSwitchUserDefined);
}

SwitchOverrideChoice SwitchSettingNulToIndex(std::string_view text) {
    return Classify(text, 4, kSwitchOverrideUserDefined);
}

std::optional<std::string> SwitchChoiceSetting(SwitchChoice choice, char decimalSeparator) {
    return Setting(choice, 3, decimalSeparator);
}

std::optional<std::string> SwitchOverrideChoiceSetting(SwitchOverrideChoice choice, char decimalSeparator) {
    return Setting(choice, 4, decimalSeparator);
}

}  // namespace tavex::values
