// The sunblind controller panel's field bindings and its own quirks.
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "editors/fields/number_field.h"
#include "editors/fields/position_row.h"
#include "editors/sbc/sbc_panel.h"
#include "values/blind_setting.h"
#include "values/working_text.h"
#include "widgets/combo_fillers.h"

namespace tavex::editors::sbc {

namespace {

namespace k = sbc_entry;
using VT = model::ValueTables;

// Number of the language text that the third position row adds to its list as "Automatic".
constexpr int kAutomaticText = 3111;

std::string PositionText(int code, char decimalSeparator) {
    return values::PositionChoiceSetting(code, decimalSeparator).value_or(std::string());
}
// Only the position after group control lists "Automatic"; elsewhere its text is user defined.
int PositionCode(const std::string& value) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(value), false);
}
// Keeps a stored "Automatic" as a code of its own; BindFields uses this for the third position row
// only.
int OverrideCode(const std::string& value) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(value), true);
}

// The texts are written with the panel's decimal mark.
PositionRowSpec Row(const PanelBase& panel, int entry, CodeRef code, widgets::ComboFiller fill) {
    // The encoder holds a reference to the panel and asks for the separator at each call, so the
    // panel has to outlive the spec and its copies.
    return PositionRowSpec{
        .entry = BlockEntry(entry),
        .code = std::move(code),
        .fill = std::move(fill),
        .freeCode = values::kPositionFree,
        .userDefined = values::kPositionUserDefined,
        .decode = PositionCode,
        .encode = [&panel](int code) { return PositionText(code, panel.DecimalSeparator()); },
        .step = StepFrom::Rounded};
}

}  // namespace

void SbcPanel::BindFields() {
    // Limits and times: whole numbers, compared as text.
    const std::pair<int, int> boxes[] = {
        {0, k::kAutoSetTm}, {1, k::kAutoRstTm}, {2, k::kAutoActTm}, {3, k::kHeatTemp}, {4, k::kVisorLux}};
    // Pairs each box with its entry by name, as the boxes are not numbered in schema order. Only
    // box 3, the temperature limit, accepts a sign.
    for (const auto& [box, entry] : boxes)
        Bind<NumberField>(txtSBC[box], updnSBC[box],
                          NumberSpec{.entry = BlockEntry(entry),
                                     .store = values::StoreAs::WholeNumber,
                                     .step = StepFrom::Rounded,
                                     .allowSign = box == 3});

    const int rowEntries[kRows] = {k::kVisorPos, k::kHeatPos, k::kOvrStpState};
    for (int r = 0; r < kRows; ++r) {
        // The item r of the position pair and the row's entry must describe the same position, so
        // the order of rowEntries is fixed by both.
        PositionRowSpec spec =
            Row(*this, rowEntries[r], PairCell(&VT::SbcVisorPos, r), widgets::FillSbcSafetyCombo);
        spec.keepBoxMarksOffPosition = r == 0;
        // The list of codes translates places in the combo: places 0 to 4 keep their own number,
        // and the sixth, the added "Automatic", stands for kPositionAutomatic. Text, codes and
        // decoder belong together; without the decoder a stored "Automatic" would show as user
        // defined.
        if (r == 2) {
            spec.extraTexts = {kAutomaticText};
            spec.codes = {0, 1, 2, 3, 4, values::kPositionAutomatic};
            spec.decode = OverrideCode;
        }
        // For r = 2 these are boxes 14 and 15 and labels 11 and 12, with label 10 as the unbound
        // caption, matching AddPositionRow.
        BindPositionRow(PositionRowControls{.combo = cbxSBCsafety[r],
                                            .boxes = {txtSBC[10 + 2 * r], txtSBC[11 + 2 * r]},
                                            .upDowns = {updnSBC[10 + 2 * r], updnSBC[11 + 2 * r]},
                                            .units = {lblSBC[5 + 3 * r], lblSBC[6 + 3 * r]}},
                        std::move(spec));
    }
    for (int i = 0; i < kScenes; ++i) {
        // Relies on the five scene entries following one another in the schema. The last, i = 4,
        // edits the entry four places after the first with boxes 28 and 29 and units 26 and 27.
        PositionRowSpec spec =
            Row(*this, k::kDevScene + i, PairCell(&VT::SbcDevScene, i), widgets::FillSbcDevSceneCombo);
        spec.shownBoxMarks = PositionRowSpec::ShownBoxMarks::Row;
        BindPositionRow(PositionRowControls{.combo = cbxSBCdevSce[i],
                                            .boxes = {txtSBC[20 + 2 * i], txtSBC[21 + 2 * i]},
                                            .upDowns = {updnSBC[20 + 2 * i], updnSBC[21 + 2 * i]},
                                            .units = {lblSBC[14 + 3 * i], lblSBC[15 + 3 * i]}},
                        std::move(spec));
    }
}

void SbcPanel::ShowExtras() {
    // The constructor creates these boxes and box 100; their array slots would be null otherwise.
    for (int spare : {5, 6, 7}) txtSBC[spare]->setVisible(false);
    txtSBC[100]->setEnabled(false);
    txtSBC[100]->setVisible(false);
}

}  // namespace tavex::editors::sbc
