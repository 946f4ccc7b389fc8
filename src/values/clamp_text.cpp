/*
 * Limits a number text to a range and decides what the box must show. ClampNumberText reads the
 * text, puts 1 in place of an unreadable one and picks a helper by mode: one compares floats and
 * may leave the box alone, the other rounds and always returns a text.
 */
#include "values/clamp_text.h"

#include <cmath>
#include <limits>

#include "values/number_text.h"

namespace tavex::values {

namespace {

bool FitsFloat(double value) {
    // Must be asked before narrowing, as casting a double beyond the float range is undefined. NaN
    // fails the comparison too.
    return std::fabs(value) <= std::numeric_limits<float>::max();
}

std::optional<std::string> ClampOneDecimal(double textValue, std::int32_t min, std::int32_t max,
                                           std::string_view boxText, char decimalSeparator) {
    auto boxValue = ReadNumber(boxText);
    if (!FitsFloat(textValue) || (boxValue && !FitsFloat(*boxValue))) {
        // The failed conversion puts max into the box; the second run then finds the box equal.
        return std::to_string(max);
    }
    float value = static_cast<float>(textValue);
    // Max is applied last, so it wins if the limits cross: 7 with min 10 and max 5 becomes 10,
    // then 5.
    if (value <= static_cast<float>(min)) value = static_cast<float>(min);
    if (value >= static_cast<float>(max)) value = static_cast<float>(max);
    float shown = boxValue ? static_cast<float>(*boxValue) : 0.1f;
    if (shown == value) return std::nullopt;
    return FormatFixed(value, 1, decimalSeparator);
}

std::string ClampWhole(std::string text, double textValue, std::int32_t min, std::int32_t max) {
    auto whole = ToWholeNumber(textValue);
    if (!whole) return std::to_string(max);
    // The rounded number is tested but the typed text is kept: with max 10, "10.4" becomes "10"
    // while "9.4" stays.
    if (*whole <= min) text = std::to_string(min);
    if (*whole >= max) text = std::to_string(max);
    return text;
}

}  // namespace

std::optional<std::string> ClampNumberText(std::string_view text, std::int32_t min, std::int32_t max,
                                           int mode, std::string_view boxText, char decimalSeparator) {
    std::string working(text);
    auto value = ReadNumber(working);
    if (!value) {
        working = "1";
        value = 1.0;
    }
    if (mode == kOneDecimalMode) return ClampOneDecimal(*value, min, max, boxText, decimalSeparator);
    return ClampWhole(working, *value, min, max);
}

}  // namespace tavex::values
