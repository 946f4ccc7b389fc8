/*
 * Translates sunblind position and alarm-end texts into selector codes and back. Reading splits a
 * text with ReadSettingText and compares its word and numbers; writing composes it with
 * BuildSettingText. The number pairs of Up and Down stand in both directions, so a change in
 * BlindSettingToIndex needs the same change in PositionChoiceSetting, or a written choice is read
 * back as another.
 */
#include "values/blind_setting.h"

#include "values/number_text.h"
#include "values/setting_text.h"

namespace tavex::values {

PositionChoice BlindSettingToIndex(std::string_view text) {
    // Tested before parsing, because an empty text means Up here, not user defined.
    if (text.empty()) return kPositionUp;
    auto parts = values::ReadSettingText(text);
    if (!parts) return kPositionUserDefined;
    bool zeros = parts->Value == 0 && parts->Rotation == 0;
    if (parts->Word == "SET_STATE") {
        // The sign of the rotation counts: 100 with -180 is Down, but 100 with 180 falls through
        // to Position.
        if (parts->Value == 0 && parts->Rotation == 180) return kPositionUp;
        if (parts->Value == 100 && parts->Rotation == -180) return kPositionDown;
        return kPositionFree;
    }
    if (parts->Word == "SET_STOP") return zeros ? kPositionStop : kPositionUserDefined;
    if (parts->Word == "SET_NO_FUNC") return zeros ? kPositionNoAction : kPositionUserDefined;
    if (parts->Word == "SET_NUL") return zeros ? kPositionAutomatic : kPositionUserDefined;
    return kPositionUserDefined;
}

PositionChoice StoredPositionChoice(PositionChoice decoded, bool cellHoldsAutomatic) {
    if (decoded == kPositionAutomatic && !cellHoldsAutomatic) return kPositionUserDefined;
    return decoded;
}

AlarmEndChoice SwitchStateToIndex(std::string_view text) {
    if (text == values::kSwitchOff) return 0;
    if (text == values::kSwitchOn) return 1;
    return kAlarmEndUserDefined;
}

std::optional<std::string_view> AlarmEndChoiceText(AlarmEndChoice choice) {
    if (choice == 0) return values::kSwitchOff;
    if (choice == 1) return values::kSwitchOn;
    return std::nullopt;
}

std::string BuildPositionSetting(PositionChoice choice, std::string_view value, std::string_view rotation,
                                 char decimalSeparator) {
    // The fixed choices get "0" here as well; their real texts come from PositionChoiceSetting.
    if (choice != kPositionFree) return "0";
    // With a comma as separator, "37,5" and an unreadable rotation give "SET_STATE 37,5 0,00".
    double percent = values::ReadNumber(value, decimalSeparator).value_or(0);
    double degrees = values::ReadNumber(rotation, decimalSeparator).value_or(0);
    return values::BuildSettingText("SET_STATE", percent, degrees, decimalSeparator);
}

std::optional<std::string> PositionChoiceSetting(PositionChoice choice, char decimalSeparator) {
    switch (choice) {
        case kPositionUp:
            return values::BuildSettingText("SET_STATE", 0, 180, decimalSeparator);
        case kPositionDown:
            return values::BuildSettingText("SET_STATE", 100, -180, decimalSeparator);
        case kPositionStop:
            return values::BuildSettingText("SET_STOP", 0, 0, decimalSeparator);
        case kPositionNoAction:
            return values::BuildSettingText("SET_NO_FUNC", 0, 0, decimalSeparator);
        case kPositionAutomatic:
            return values::BuildSettingText("SET_NUL", 0, 0, decimalSeparator);
        // Position ends here too, since its text needs numbers that this function is not given.
        default:
            return std::nullopt;
    }
}

}  // namespace tavex::values
