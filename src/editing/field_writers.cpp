/*
 * Builds the texts the editors store from what stands in their boxes. The two functions treat a
 * text that is no number differently: WorkingText hands it back, PositionSettingText counts it as
 * 0.
 */
#include "editing/field_writers.h"

#include "values/number_text.h"

namespace tavex::editing {
std::string WorkingText(std::string_view boxText, StoreAs store, char decimalSeparator) {
    switch (store) {
        case StoreAs::WholeNumber:
            // Without a number, the break leads to the last return, which gives the typed text.
            if (const auto whole = values::ReadWholeNumber(boxText)) return std::to_string(*whole);
            break;
        case StoreAs::OneDecimal:
            if (const auto value = values::ReadNumber(boxText))
                return values::FormatFixed(*value, 1, decimalSeparator);
            break;
        case StoreAs::AsTyped:
            return values::WithDecimalMark(boxText, decimalSeparator);
    }
    return std::string(boxText);
}

std::string PositionSettingText(std::string_view valueText, std::string_view rotationText,
                                char decimalSeparator) {
    const double value = values::ReadNumber(valueText).value_or(0.0);
    const double rotation = values::ReadNumber(rotationText).value_or(0.0);
    // "50" and "x" with a decimal comma give "SET_STATE 50,0 0,00".
    return "SET_STATE " + values::FormatFixed(value, 1, decimalSeparator) + " " +
           values::FormatFixed(rotation, 2, decimalSeparator);
}

}  // namespace tavex::editing
