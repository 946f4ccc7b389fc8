// The OCC panel's field bindings and its own quirks.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "editors/fields/choice_field.h"
#include "editors/fields/flag_field.h"
#include "editors/fields/number_field.h"
#include "editors/occ/occ_panel.h"
#include "values/occupancy.h"
#include "widgets/combo_fillers.h"

namespace tavex::editors::occ {

namespace {

namespace k = occ_entry;
using VT = model::ValueTables;

// Every text matches a command; one that begins with none of the words is Invalid (OC_NUL).
constexpr int kNoUserDefined = 6;

// A code without a text of its own is written as "OC_NUL", so the result is never missing.
std::string CommandText(int code) {
    return std::string(values::OccupancyText(code).value_or("OC_NUL"));
}

int CommandCode(const std::string& value) {
    return values::OccupancyToIndex(value);
}

// Shared by both command columns and the default behaviour, which differ only in the entry they
// write and the cell that holds the code.
ChoiceSpec Command(EntryRef entry, CodeRef code) {
    return ChoiceSpec{.entry = std::move(entry),
                      .code = std::move(code),
                      .fill = widgets::FillOccupancyCombo,
                      .userDefined = kNoUserDefined,
                      .decode = CommandCode,
                      .encode = CommandText};
}

// The member pointer selects the table, so the input map and the switch settings share one reader.
// It takes the current flags of the shown slot and block. With no context every flag is false,
// since the array starts zeroed.
template <class Pair>
values::OccupancyFlags CurrentFlags(Pair VT::*pair, const ShownBlock& shown) {
    values::OccupancyFlags flags{};
    if (!shown.context) return flags;
    Pair& p = shown.context->Pairs.*pair;
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) flags[i] = p.Current(shown.slot, shown.block, i);
    return flags;
}

// Built from the flags of all inputs, because they share one entry: a text made from a single
// check box would lose the others.
std::string MapText(const ShownBlock& shown) {
    return values::BuildOccMapInput(CurrentFlags(&VT::OccMapInput, shown));
}

std::string SwiTogText(const ShownBlock& shown) {
    return values::BuildSwiTog(CurrentFlags(&VT::OccSwiTog, shown));
}

}  // namespace

// Ties each control to its entry and its cell in the value tables. The controls must exist by now,
// so the constructor calls this after both build methods.
void OccPanel::BindFields() {
    // Input i uses the i-th entry after the first of each group, so the command entries must be
    // numbered without gaps: for i = 2 these are kFirstCommand + 2 and kSecondCommand + 2.
    for (int i = 0; i < kInputs; ++i) {
        Bind<ChoiceField>(cbxOCCpshCmd[i],
                          Command(BlockEntry(k::kFirstCommand + i), PairCell(&VT::OccStOccCmd, i)));
        Bind<ChoiceField>(cbxOCCdrpCmd[i],
                          Command(BlockEntry(k::kSecondCommand + i), PairCell(&VT::OccNdOccCmd, i)));
    }
    Bind<ChoiceField>(cbxOCCdfltBhv, Command(BlockEntry(k::kDefault), PairCell(&VT::OccDefltBhvOcc)));
    // The map is written with both halves equal; showing a device map in another form counts it.
    for (int i = 0; i < kInputs; ++i)
        Bind<FlagField>(chkOCCmapInput[i], FlagSpec{.entry = BlockEntry(k::kMapInput),
                                                    .flag = PairFlag(&VT::OccMapInput, i),
                                                    .build = MapText,
                                                    .rebuildOnShow = true});
    // Both options of an input are bound to the same flag with opposite meanings. For input 2,
    // option 4 stands for false (push-button) and option 5 for true (switch).
    for (int i = 0; i < kInputs; ++i)
        for (const bool isSwitch : {false, true})
            Bind<FlagField>(optOCCswiTog[2 * i + (isSwitch ? 1 : 0)],
                            FlagSpec{.entry = BlockEntry(k::kSwiTog),
                                     .flag = PairFlag(&VT::OccSwiTog, i),
                                     .build = SwiTogText,
                                     .checkedMeans = isSwitch});
    // Kept with one decimal, compared as numbers, shown in whole seconds (halves away from zero).
    Bind<NumberField>(txtOCCtime, updnOCCtime,
                      NumberSpec{.entry = BlockEntry(k::kHeartbeat),
                                 .store = values::StoreAs::OneDecimal,
                                 .compare = model::CompareAs::Number,
                                 .display = WholeRoundedText});
    // The hidden working texts follow every click.
    for (QCheckBox* check : chkOCCmapInput)
        connect(check, &QCheckBox::toggled, this, [this] { ShowWorkingTexts(); });
    // Changing a pair toggles both of its options, so the texts are refreshed for each. These
    // connections come after the bindings, and Qt calls slots in the order they were connected, so
    // any slot a binding has on the same signal runs before the entry is read.
    for (QRadioButton* option : optOCCswiTog)
        connect(option, &QRadioButton::toggled, this, [this] { ShowWorkingTexts(); });
}

// The command column is fitted here and not while building, because its width depends on the
// entries in the selectors.
void OccPanel::ShowExtras() {
    FitCommandColumn();
    ShowWorkingTexts();
    // The mirrors and their captions are hidden again on every fill; their texts are kept up to
    // date all the same.
    for (QLineEdit* mirror : txtOCC) mirror->setVisible(false);
    for (QLabel* label : lblOCCmapInput) label->setVisible(false);
}

// Copies the stored values of the two entries, not the state of the controls, so the mirrors show
// what the model holds. When an entry is missing its mirror keeps the text it had.
void OccPanel::ShowWorkingTexts() {
    const model::CpEntry* map = Shown().Entry(k::kMapInput);
    const model::CpEntry* swiTog = Shown().Entry(k::kSwiTog);
    if (map) txtOCC[0]->setText(QString::fromStdString(map->Value));
    if (swiTog) txtOCC[1]->setText(QString::fromStdString(swiTog->Value));
}

}  // namespace tavex::editors::occ
