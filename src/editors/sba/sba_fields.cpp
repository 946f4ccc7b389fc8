// The sunblind actuator panel's field bindings and its own quirks.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "editors/fields/check_field.h"
#include "editors/fields/choice_field.h"
#include "editors/fields/number_field.h"
#include "editors/fields/position_row.h"
#include "editors/sba/sba_panel.h"
#include "values/blind_setting.h"
#include "values/setting_text.h"
#include "values/working_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/ui_language.h"

namespace tavex::editors::sba {

namespace {

namespace k = sba_entry;
using model::BlockListKind;
using model::CompareAs;
using values::StoreAs;
using VT = model::ValueTables;

// An entry both kinds hold at the same place.
EntryRef Same(int entry) {
    // One index has to be right in both schemas here, because the shown block's kind only selects
    // the list and not another place in it. An entry that sits elsewhere in one of the kinds goes
    // through PerKind instead.
    return BlockEntryFor({{BlockListKind::SBA, entry}, {BlockListKind::SBD, entry}});
}
// An entry the kinds hold at different places.
EntryRef PerKind(int sba, int sbd) {
    return BlockEntryFor({{BlockListKind::SBA, sba}, {BlockListKind::SBD, sbd}});
}

// Item `item` of the kind's position pair.
CodeRef SafePosItem(int item) {
    // The kind is tested at each call and not when the field is bound, since the same controls
    // show an SBA block at one time and an SBD block at another. Items 0 and 1 belong to the two
    // position rows, item 2 to the choice after the end of an alarm.
    return [item](const ShownBlock& shown) {
        return shown.kind == BlockListKind::SBD ? PairCell(&VT::SbdSafePos, item)(shown)
                                                : PairCell(&VT::SbaSafePos, item)(shown);
    };
}

// A "SET_NUL" text is no entry of these lists: it is held as user defined.
int PositionCode(const std::string& value) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(value), false);
}
std::string PositionText(int code, char decimalSeparator) {
    // A code that has no setting text gives an empty string.
    return values::PositionChoiceSetting(code, decimalSeparator).value_or(std::string());
}

void FillOffOn(QComboBox* box, const language::LanguageState& language) {
    box->clear();
    // The order counts: 9038 lands at index 0 and 9039 at index 1, and the encoder of
    // cbxSBAautoDrv writes kSwitchOn for code 1 and kSwitchOff for other codes. Clearing first
    // keeps a second fill, say after a change of language, from doubling the entries.
    for (int text : {9038, 9039}) box->addItem(widgets::UiTextOf(language, text));
}
void FillAlarmEnd(QComboBox* box, const language::LanguageState& language) {
    box->clear();
    for (int text : {9067, 9069}) box->addItem(widgets::UiTextOf(language, text));
}

}  // namespace

void SbaPanel::BindFields() {
    // Asks the panel for its decimal separator at each call, so the text follows the current one.
    // The lambda holds the panel's pointer, and so do the specs it is copied into; they must not
    // be used after the panel is gone.
    auto oneDecimalShown = [this](const std::string& value) {
        return QString::fromStdString(values::WorkingText(value, StoreAs::OneDecimal, DecimalSeparator()));
    };
    const int rowEntries[2] = {k::kSafePos, k::kPwrUpState};
    // The index arithmetic has to agree with BuildFirstPage. Row 1, for example, takes combo 1,
    // boxes 2 and 3 and the unit labels 4 and 5; label 3 is its caption and is not bound.
    for (int row = 0; row < 2; ++row)
        BindPositionRow(
            PositionRowControls{.combo = cbxSBApower[row],
                                .boxes = {txtSBA[2 * row], txtSBA[2 * row + 1]},
                                .upDowns = {updnSBA[2 * row], updnSBA[2 * row + 1]},
                                .units = {lblSBA[3 * row + 1], lblSBA[3 * row + 2]}},
            PositionRowSpec{.entry = Same(rowEntries[row]),
                            .code = SafePosItem(row),
                            .fill = widgets::FillSbaPowerCombo,
                            .freeCode = values::kPositionFree,
                            .userDefined = values::kPositionUserDefined,
                            .decode = PositionCode,
                            .encode = [this](int code) { return PositionText(code, DecimalSeparator()); },
                            .shownBoxMarks = PositionRowSpec::ShownBoxMarks::Text,
                            .showMarksCodeOnly = true,
                            .keepBoxMarksOffPosition = row == 0});
    // The third combo has no value boxes beside it, so it is a plain choice and not a position
    // row. A code without an alarm-end text is encoded as an empty string.
    Bind<ChoiceField>(
        cbxSBApower[2],
        ChoiceSpec{
            .entry = Same(k::kSafeRstPos),
            .code = SafePosItem(2),
            .fill = FillAlarmEnd,
            .userDefined = values::kAlarmEndUserDefined,
            .decode = [](const std::string& v) { return values::SwitchStateToIndex(v); },
            .encode = [](int code) { return std::string(values::AlarmEndChoiceText(code).value_or("")); }});
    // A pick is compared with the device's code, so picking the shown entry again changes nothing.
    Bind<ChoiceField>(
        cbxSBAautoDrv,
        ChoiceSpec{
            .entry = BlockEntryFor({{BlockListKind::SBA, k::kAutoDrvTime}}),
            .code = PairCell(&VT::SbaAutoDrvTime),
            .fill = FillOffOn,
            .userDefined = 2,
            .decode = [](const std::string& v) { return int{values::SwitchStateToCheck(v)}; },
            .encode =
                [](int code) { return std::string(code == 1 ? values::kSwitchOn : values::kSwitchOff); }});
    Bind<CheckField>(chkSBAinvert, Same(k::kInvert));

    // A base that both loops below copy, so that an entry or sign flag set for one box does not
    // carry over to the next.
    const NumberSpec whole{.compare = CompareAs::Number, .showWhole = true};
    for (int i = 0; i < 3; ++i) {
        NumberSpec spec = whole;
        // Relies on the drive times following one another in both schemas: box 12 (i = 2) edits
        // the entry two places after UCPTupDrvTime, wherever that stands in the kind.
        spec.entry = PerKind(k::kUpDrvTimeSba + i, k::kUpDrvTimeSbd + i);
        Bind<NumberField>(txtSBA[10 + i], updnSBA[10 + i], spec);
    }
    // The fourth time of the same run, three places after UCPTupDrvTime. It is bound apart from
    // its neighbours because it is edited and shown with one decimal, not as a whole number.
    Bind<NumberField>(txtSBA[20], updnSBA[20],
                      NumberSpec{.entry = PerKind(k::kUpDrvTimeSba + 3, k::kUpDrvTimeSbd + 3),
                                 .compare = CompareAs::Number,
                                 .mode = values::kOneDecimalMode,
                                 .step = StepFrom::TenthsCutDown,
                                 .display = oneDecimalShown});
    // Starts at 1 because box 20 is bound above. With i = 3 box 23 edits the entry six places
    // after UCPTupDrvTime. These are the angles in degrees, which may be negative, hence the sign.
    for (int i = 1; i < 4; ++i) {
        NumberSpec spec = whole;
        spec.entry = PerKind(k::kUpDrvTimeSba + 3 + i, k::kUpDrvTimeSbd + 3 + i);
        spec.allowSign = true;
        Bind<NumberField>(txtSBA[20 + i], updnSBA[20 + i], spec);
    }
    // The AC actuator keeps the wind speed with one decimal, the DC actuator as typed.
    Bind<NumberField>(
        txtSBA[30], updnSBA[30],
        NumberSpec{.entry = Same(k::kMaxWindSpd),
                   .compare = CompareAs::Number,
                   .mode = values::kOneDecimalMode,
                   .step = StepFrom::TenthsCutDown,
                   .display = oneDecimalShown,
                   .compose = [this](const QString& text) {
                       // The kind is looked up when the text is composed, so one binding serves
                       // both ways of storing.
                       const std::string typed = text.toStdString();
                       return values::WorkingText(
                           typed, Shown().kind == BlockListKind::SBA ? StoreAs::OneDecimal : StoreAs::AsTyped,
                           DecimalSeparator());
                   }});
    // The order follows boxes 31 to 33 and with them the units that BuildSecondPage sets beside
    // them: seconds for the first, minutes for the other two.
    const int alarmTimes[3] = {k::kWndAlarmSTm, k::kWndAlarmRTm, k::kFrstAlarmRTm};
    for (int i = 0; i < 3; ++i)
        Bind<NumberField>(txtSBA[31 + i], updnSBA[31 + i],
                          NumberSpec{.entry = Same(alarmTimes[i]), .showWhole = true});
    // Boxes 40 and 41 are neighbours by number only: the receive time stands on the first page,
    // the feedback delay on the second. Their entries lie at different places in the two kinds.
    const EntryRef network[2] = {PerKind(k::kReceiveSba, k::kReceiveSbd),
                                 PerKind(k::kFeedbackSba, k::kFeedbackSbd)};
    // Stored with one decimal but shown as whole numbers, so the stored text and the text in the
    // box can differ for the same value.
    for (int i = 0; i < 2; ++i)
        Bind<NumberField>(txtSBA[40 + i], updnSBA[40 + i],
                          NumberSpec{.entry = network[i],
                                     .store = StoreAs::OneDecimal,
                                     .compare = CompareAs::Number,
                                     .showWhole = true});
    Bind<NumberField>(txtSBA[42], updnSBA[42],
                      NumberSpec{.entry = Same(k::kMinTrnRndTm),
                                 .compare = CompareAs::Number,
                                 .mode = values::kOneDecimalMode,
                                 .step = StepFrom::TenthsCutDown,
                                 .display = oneDecimalShown});
}

void SbaPanel::ShowExtras() {
    // Visibility is set both ways, not just switched off, so that the drive time detection comes
    // back when an SBA block follows an SBD block. Label 7 is the caption of that combo and has to
    // go with it.
    const bool ac = Shown().kind == BlockListKind::SBA;
    cbxSBAautoDrv->setVisible(ac);
    lblSBA[7]->setVisible(ac);
    // The constructor creates boxes for the same five indexes. An index added here alone would
    // reach a null pointer, as the array starts out empty.
    for (int spare : {93, 94, 95, 100, 101}) txtSBA[spare]->setVisible(false);
}

}  // namespace tavex::editors::sba
