/*
 * Turns what a box holds into the text to store, or two such texts into one setting. WorkingText
 * keeps an unreadable number as it was typed, while PositionSettingText puts 0 in its place.
 */
#include "values/working_text.h"

#include "values/number_text.h"

namespace tavex::values {
std::string WorkingText(std::string_view boxText, StoreAs store, char decimalSeparator) {
    switch (store) {
        case StoreAs::WholeNumber:
            if (const auto whole = ReadWholeNumber(boxText)) return std::to_string(*whole);
            break;
        case StoreAs::OneDecimal:
            if (const auto value = ReadNumber(boxText)) return FormatFixed(*value, 1, decimalSeparator);
            break;
        case StoreAs::AsTyped:
            return WithDecimalMark(boxText, decimalSeparator);
    }
    // Reached through the break of a number case whose text could not be read.
    return std::string(boxText);
}

std::string PositionSettingText(std::string_view valueText, std::string_view rotationText,
                                char decimalSeparator) {
    // Each text falls back on its own: "" and "5" with "." give "SET_STATE 0.0 5.00".
    const double value = ReadNumber(valueText).value_or(0.0);
    const double rotation = ReadNumber(rotationText).value_or(0.0);
    return "SET_STATE " + FormatFixed(value, 1, decimalSeparator) + " " +
           FormatFixed(rotation, 2, decimalSeparator);
}

}  // namespace tavex::values
