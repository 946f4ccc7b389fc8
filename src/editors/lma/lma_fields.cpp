// The LMA panel's field bindings and its own quirks.
#include <QLineEdit>
#include <string>

#include "editors/fields/check_field.h"
#include "editors/fields/choice_field.h"
#include "editors/fields/number_field.h"
#include "editors/lma/lma_panel.h"
#include "values/look_up_tab.h"
#include "values/switch_setting.h"
#include "widgets/combo_fillers.h"

namespace tavex::editors::lma {

namespace {

namespace k = lma_entry;
using VT = model::ValueTables;

// Codes 0 to 6 index kLogicTexts. The value 7 is both the table's length and the user-defined
// code, so adding a logic entry moves both.
constexpr int kLogicUserDefined = 7;  // after Prioritization .. NXOR

// The look-up-table texts the logic entries write, by code.
constexpr const char* kLogicTexts[kLogicUserDefined] = {
    "1 1 1 1 1 0", "0 0 0 1 1 0", "0 1 1 1 1 0", "0 1 1 0 1 0", "1 1 1 0 1 0", "1 0 0 0 1 0", "1 0 0 1 1 0"};

// A code without a setting text gives an empty string, since value_or supplies one for nullopt.
std::string PowerText(int code, char decimalSeparator) {
    return values::SwitchChoiceSetting(code, decimalSeparator).value_or(std::string());
}
std::string OverrideText(int code, char decimalSeparator) {
    return values::SwitchOverrideChoiceSetting(code, decimalSeparator).value_or(std::string());
}

// Decodes for the two power combos and the five scene combos, which also share PowerText, so a
// change here reaches seven boxes.
int PowerCode(const std::string& value) {
    return values::SwitchSettingToIndex(value);
}

// A time box whose value is kept as typed and compared as text.
NumberSpec PlainTime(int entry) {
    return {.entry = BlockEntry(entry), .step = StepFrom::Rounded};
}

}  // namespace

// Runs after both pages are built, since it passes on the control pointers they set. A choice
// field joins an entry's text, a code cell of the value tables, and the functions that translate
// between the two. Entry and cell are given as functions of the shown block, not as pointers, so
// one binding serves whichever block is shown.
void LmaPanel::BindFields() {
    // DecimalSeparator() is called each time a text is encoded, not once at binding, so the lambda
    // holds no copy of the separator.
    auto powerText = [this](int code) { return PowerText(code, DecimalSeparator()); };
    // Combo i uses entry kPowerUp + i and item i of the pair. Combo 1 therefore relies on the
    // communication-down entry following the power-up entry directly in the schema.
    for (int i = 0; i < kPowerCombos; ++i)
        Bind<ChoiceField>(cbxLMApower[i], ChoiceSpec{.entry = BlockEntry(k::kPowerUp + i),
                                                     .code = PairCell(&VT::LmaPwrUpState, i),
                                                     .fill = widgets::FillLmaPowerCombo,
                                                     .userDefined = values::kSwitchUserDefined,
                                                     .decode = PowerCode,
                                                     .encode = powerText});
    // The five scene entries must be consecutive too: the last combo, i = 4, uses entry kDevScene
    // + 4 and item 4.
    for (int i = 0; i < kScenes; ++i)
        Bind<ChoiceField>(cbxLMAdevSce[i], ChoiceSpec{.entry = BlockEntry(k::kDevScene + i),
                                                      .code = PairCell(&VT::LmaDevScene, i),
                                                      .fill = widgets::FillLmaDevSceneCombo,
                                                      .userDefined = values::kSwitchUserDefined,
                                                      .decode = PowerCode,
                                                      .encode = powerText});
    // The override pair's current side changes only with a pick.
    Bind<ChoiceField>(
        cbxLMAoverride,
        ChoiceSpec{.entry = BlockEntry(k::kOvrStpState),
                   .code = PairCell(&VT::LmaOvrStpState),
                   .fill = widgets::FillLmaOverrideCombo,
                   .userDefined = values::kSwitchOverrideUserDefined,
                   .decode = values::SwitchSettingNulToIndex,
                   .encode = [this](int code) { return OverrideText(code, DecimalSeparator()); },
                   .showSetsCurrent = false});
    // The encoder indexes kLogicTexts without a check, so it takes codes 0 to 6 only: code 1 gives
    // "0 0 0 1 1 0". User defined, 7, has no text in the table.
    Bind<ChoiceField>(cbxLMAlogic,
                      ChoiceSpec{.entry = BlockEntry(k::kLookUpTab),
                                 .code = PairCell(&VT::LmaLookUpTab),
                                 .fill = widgets::FillLmaLogicCombo,
                                 .userDefined = kLogicUserDefined,
                                 .decode = values::LookUpTabToLogicIndex,
                                 .encode = [](int code) { return std::string(kLogicTexts[code]); }});
    // Unlike the combos, the check box is bound to an entry alone, with no code cell.
    Bind<CheckField>(chkLMAinvertChannel, BlockEntry(k::kInvert));

    // Offsets 0, 1 and 2 from kOnDelay stand for the on delay, the off delay and the automatic off
    // time, so these entries must stay neighbours in this order.
    for (int i = 0; i < 3; ++i) Bind<NumberField>(txtLMAtime[i], updnLMAtime[i], PlainTime(k::kOnDelay + i));
    // The receive timeout is kept with one decimal, the feedback delay as typed; both are shown and
    // compared in whole seconds.
    Bind<NumberField>(txtLMAtime[3], updnLMAtime[3],
                      NumberSpec{.entry = BlockEntry(k::kReceiveTimeout),
                                 .store = values::StoreAs::OneDecimal,
                                 .compare = model::CompareAs::Number,
                                 .showWhole = true,
                                 .step = StepFrom::Rounded});
    Bind<NumberField>(txtLMAtime[4], updnLMAtime[4],
                      NumberSpec{.entry = BlockEntry(k::kFeedbackDelay),
                                 .compare = model::CompareAs::Whole,
                                 .showWhole = true,
                                 .step = StepFrom::Rounded});
}

// No field is bound to these four boxes and no layout holds them, so a visible one would sit
// unplaced among the other controls.
void LmaPanel::ShowExtras() {
    for (QLineEdit* spare : {txtLMApower[0], txtLMApower[1], txtLMAoverride0, txtLMAlogic})
        spare->setVisible(false);
}

}  // namespace tavex::editors::lma
