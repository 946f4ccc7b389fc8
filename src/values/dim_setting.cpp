/*
 * Maps dimmer setting texts and look-up texts to selector codes and builds the texts for a picked
 * code. Both decoders share PlainWordCode and both builders share PlainWordSetting; these two use
 * the same word table, which keeps reading and writing in step for codes 0 to 2. The look-up
 * functions do without setting parsing and work with character positions and digit texts.
 */
#include "values/dim_setting.h"

#include <array>

#include "values/setting_text.h"

namespace tavex::values {

namespace {

// A word's position is its code, so reordering the table changes decoding and writing alike.
constexpr std::array<std::string_view, 3> kPlainWords{"SET_OFF", "SET_ON", "SET_NO_FUNC"};

// Code of a plain word with zero numbers, or nullopt.
std::optional<std::int32_t> PlainWordCode(const values::SettingParts& parts) {
    // "SET_ON" with value 5 is no plain On; it ends up as user defined.
    if (parts.Value != 0 || parts.Rotation != 0) return std::nullopt;
    for (std::size_t i = 0; i < kPlainWords.size(); ++i) {
        if (parts.Word == kPlainWords[i]) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::optional<std::string> PlainWordSetting(std::int32_t choice, char separator) {
    // Codes from 3 up, the user-defined ones included, stop here before they could index past the
    // table.
    if (choice < 0 || choice >= static_cast<std::int32_t>(kPlainWords.size())) return std::nullopt;
    return values::BuildSettingText(kPlainWords[choice], 0, 0, separator);
}

}  // namespace

StateChoice DimSettingToIndex(std::string_view text) {
    auto parts = values::ReadSettingText(text);
    if (!parts) return kStateUserDefined;
    if (auto code = PlainWordCode(*parts)) return *code;
    if (parts->Word == "SET_STATE") return kStateValue;
    return kStateUserDefined;
}

OverrideChoice DimSettingNulToIndex(std::string_view text) {
    auto parts = values::ReadSettingText(text);
    if (!parts) return kOverrideUserDefined;
    if (auto code = PlainWordCode(*parts)) return *code;
    if (parts->Word == "SET_STATE") return kOverrideValue;
    // Judged by the word alone: "SET_NUL" with 50 is still Actual value, whereas "SET_OFF" with 50
    // is user defined.
    if (parts->Word == "SET_NUL") return kOverrideActualValue;
    return kOverrideUserDefined;
}

InputKind LookUpTabToInputKind(std::string_view text) {
    if (text.empty()) return 0;
    // "0 1 1 0 1 0" has 11 characters, so index 8 is read, the fifth digit. The length test keeps
    // the subtraction from wrapping on texts shorter than three.
    char c = text.size() > 3 ? text[text.size() - 3] : text.front();
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

std::optional<std::string> StateChoiceSetting(StateChoice choice, double value, char decimalSeparator) {
    if (choice == kStateValue) return values::BuildSettingText("SET_STATE", value, 0, decimalSeparator);
    return PlainWordSetting(choice, decimalSeparator);
}

std::optional<std::string> OverrideChoiceSetting(OverrideChoice choice, double value, char decimalSeparator) {
    if (choice == kOverrideValue) return values::BuildSettingText("SET_STATE", value, 0, decimalSeparator);
    if (choice == kOverrideActualValue) return values::BuildSettingText("SET_NUL", 0, 0, decimalSeparator);
    return PlainWordSetting(choice, decimalSeparator);
}

std::optional<std::string> LogicChoiceLookUpTab(LogicChoice choice, InputKind kind) {
    static constexpr std::array<std::string_view, 7> kTables{"1 1 1 1", "0 0 0 1", "0 1 1 1", "0 1 1 0",
                                                             "1 1 1 0", "1 0 0 0", "1 0 0 1"};
    if (choice < 0 || choice >= static_cast<LogicChoice>(kTables.size())) return std::nullopt;
    // Returned before the kind is checked, so any kind is accepted here and the text reads back as
    // kind 1.
    if (choice == 0) return std::string("1 1 1 1 1 0");
    if (kind != 0 && kind != 1) return std::nullopt;
    // Choice 3 with kind 1 gives "0 1 1 0 1 0".
    return std::string(kTables[choice]) + (kind == 1 ? " 1 0" : " 0 0");
}

std::string_view InputKindWord(InputKind kind) {
    if (kind == 0) return "LAMP";
    if (kind == 1) return "LOGIC";
    return "";
}

}  // namespace tavex::values
