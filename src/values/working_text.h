#pragma once
#include <string>
#include <string_view>

namespace tavex::values {

// How a panel writer turns a box's text into the working text it stores in CpEntry::Value.
enum class StoreAs {
    WholeNumber,  // the value rounded (half to even), in decimal; a text that is no number as typed
    OneDecimal,   // pattern "0.0" with the language's DecimalSeparator; a text that is no number as typed
    AsTyped,      // unchanged, but a number with the language's DecimalSeparator (",5" -> "0,5")
};

// The working text for a box text, with the panel's decimal mark.
std::string WorkingText(std::string_view boxText, StoreAs store, char decimalSeparator);

// A position setting: "SET_STATE ", the value as one-decimal text, a blank, the rotation as
// two-decimal text ("0.00"). A text that is no number counts as 0.
std::string PositionSettingText(std::string_view valueText, std::string_view rotationText,
                                char decimalSeparator);

}  // namespace tavex::values
