/*
 * Cuts a setting text at its blanks, reads the two number fields and builds such texts again. The
 * readers all go through SplitSettingText, so they agree on where a field starts. The words and
 * fields handed back are views into the caller's text, which must outlive them.
 */
#include "values/setting_text.h"

#include "values/number_text.h"

namespace tavex::values {

std::optional<SettingFields> SplitSettingText(std::string_view text) {
    auto first = text.find(' ');
    if (first == std::string_view::npos) return std::nullopt;
    auto second = text.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // "SET_ON 0.0 0.00" has its blanks at 6 and 10, so the value is the 3 characters from 7. Two
    // blanks in a row give an empty value.
    return SettingFields{text.substr(0, first), text.substr(first + 1, second - first - 1),
                         text.substr(second + 1)};
}

std::optional<SettingParts> ReadSettingText(std::string_view text) {
    auto fields = SplitSettingText(text);
    if (!fields) return std::nullopt;
    auto value = ReadWholeNumber(fields->Value);
    auto rotation = ReadWholeNumber(fields->Rotation);
    if (!value || !rotation) return std::nullopt;
    return SettingParts{fields->Word, *value, *rotation};
}

std::int32_t GetSettingValue(std::string_view text) {
    auto fields = SplitSettingText(text);
    if (!fields) return 0;
    // A bad rotation does not cost the value: "W 5 x" gives 5 here but nullopt from
    // ReadSettingText.
    return ReadWholeNumber(fields->Value).value_or(0);
}

std::int32_t GetSettingRotation(std::string_view text) {
    auto fields = SplitSettingText(text);
    if (!fields) return 0;
    return ReadWholeNumber(fields->Rotation).value_or(0);
}

std::string BuildSettingText(std::string_view word, double value, double rotation, char decimalSeparator) {
    std::string text(word);
    text += ' ';
    text += FormatFixed(value, 1, decimalSeparator);
    text += ' ';
    text += FormatFixed(rotation, 2, decimalSeparator);
    return text;
}

std::int16_t SwitchStateToCheck(std::string_view text) {
    return text == kSwitchOff ? 0 : 1;
}

std::string_view CheckToSwitchState(bool checked) {
    return checked ? kSwitchOn : kSwitchOff;
}

}  // namespace tavex::values
