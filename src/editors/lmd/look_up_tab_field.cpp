/*
 * Keeps two selectors in step with one look-up text. Show decodes the entry's text into a function
 * index and an input kind, and the two pick handlers turn a choice back into text, then report and
 * mark whether it still equals the device's text. The entry and the code pairs are fetched through
 * the spec from the block shown at each call, so the field holds no block data of its own. Lists
 * and indexes are set with signals blocked.
 */
#include "editors/lmd/look_up_tab_field.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "model/editing_protocol.h"
#include "values/dim_setting.h"
#include "values/look_up_tab.h"
#include "widgets/combo_fillers.h"
#include "widgets/marking.h"

namespace tavex::editors::lmd {

namespace {

constexpr int kUserDefinedText = 9028;
constexpr int kPriorityCaption = 9070;
constexpr int kPercentCaption = 9071;
constexpr int kPrioritization = 0;
constexpr int kStandardInput = 0;
constexpr int kLogicInput = 1;

bool IsLogicFunction(int choice) {
    return choice >= 1 && choice <= 6;
}

}  // namespace

LookUpTabField::LookUpTabField(PanelBase& panel, std::array<QComboBox*, 2> boxes, QLabel* caption,
                               LookUpTabSpec spec)
    : Field(panel, boxes[0]), boxes_(boxes), caption_(caption), spec_(std::move(spec)) {
    // A pick of the entry already chosen is a pick as well.
    connect(boxes_[0], &QComboBox::activated, this, [this] { FunctionPicked(); });
    connect(boxes_[1], &QComboBox::activated, this, [this] { InputKindPicked(); });
}

void LookUpTabField::EnableInputKind(bool on, int choice) {
    boxes_[1]->setEnabled(on);
    caption_->setEnabled(on);
    // The wording follows the choice alone: 0 gives the priority caption, any other index the
    // percent caption, whether or not the selector is enabled.
    caption_->setText(UiTextOf(choice != kPrioritization ? kPercentCaption : kPriorityCaption) + u' ');
}

void LookUpTabField::DropUserDefined() {
    const int choice = boxes_[0]->currentIndex();
    // The extra item sits last, at index kLogicUserDefined, so a longer list means it is present.
    // It goes only once another function is chosen; the chosen index is lower, so removing it
    // shifts nothing.
    if (choice >= 0 && choice < values::kLogicUserDefined && boxes_[0]->count() > values::kLogicUserDefined) {
        const QSignalBlocker muted(boxes_[0]);
        boxes_[0]->removeItem(values::kLogicUserDefined);
    }
}

void LookUpTabField::MarkBoxes(bool first, bool second) {
    widgets::MarkChanged(boxes_[0], first ? widgets::kMarked : widgets::kUnmarked);
    widgets::MarkChanged(boxes_[1], second ? widgets::kMarked : widgets::kUnmarked);
}

void LookUpTabField::Show() {
    const model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> function = spec_.function(Shown());
    const std::optional<CodeCell> input = spec_.inputKind(Shown());
    if (!entry || !function || !input) return;

    const int mode = values::LookUpTabToLogicIndex(entry->Value);
    {
        const QSignalBlocker muted(boxes_[0]);
        widgets::FillLmdLogicCombo(boxes_[0], LanguageOf());
        // Added before the index is set, since an index past the end of the list would select
        // nothing.
        if (mode == values::kLogicUserDefined) boxes_[0]->addItem(UiTextOf(kUserDefinedText));
        boxes_[0]->setCurrentIndex(mode);
    }
    *function->current = mode;
    const bool modeDiffers = mode != function->device;
    const bool logic = IsLogicFunction(mode);
    EnableInputKind(logic, mode);
    const QSignalBlocker muted(boxes_[1]);
    widgets::FillLmdInputKindCombo(boxes_[1], LanguageOf());
    if (logic) {
        const int inputKind = values::LookUpTabToInputKind(entry->Value);
        boxes_[1]->setCurrentIndex(inputKind);  // a digit beyond 1 selects nothing
        *input->current = inputKind;
        // Both are marked together: the same function with input 1 against a device input of 0
        // marks the two.
        const bool differs = modeDiffers || inputKind != input->device;
        MarkBoxes(differs, differs);
    } else {
        // Without a logic function the second selector shows the logic input and gets no mark; the
        // input pair is left untouched.
        boxes_[1]->setCurrentIndex(kLogicInput);
        MarkBoxes(modeDiffers, false);
    }
}

void LookUpTabField::FunctionPicked() {
    if (!boxes_[0]->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> function = spec_.function(Shown());
    const std::optional<CodeCell> input = spec_.inputKind(Shown());
    const int choice = boxes_[0]->currentIndex();
    if (!entry || !function || !input || choice < 0) return;
    DropUserDefined();

    // The input kind goes back to its default with every function picked; the selector stays
    // disabled while the program sets it, so that is no pick of its own.
    boxes_[1]->setEnabled(false);
    // Choice 0 puts the second selector at 1, choice 3 puts it at 0.
    const int inputKind = choice == kPrioritization ? kLogicInput : kStandardInput;
    {
        const QSignalBlocker muted(boxes_[1]);
        widgets::FillLmdInputKindCombo(boxes_[1], LanguageOf());
        boxes_[1]->setCurrentIndex(inputKind);
    }
    EnableInputKind(IsLogicFunction(choice), choice);
    *function->current = choice;
    *input->current = inputKind;

    // If no pattern comes back for the choice, value_or keeps the working text.
    if (choice < values::kLogicUserDefined)
        entry->Value = values::LogicChoiceLookUpTab(choice, kStandardInput).value_or(entry->Value);
    else
        entry->Value = entry->DeviceValue;
    const bool differs = entry->Value != entry->DeviceValue;
    model::TrackDifference(DeviceContext(), *entry, differs, Shown().slot);
    MarkBoxes(differs, differs && choice != kPrioritization);
}

void LookUpTabField::InputKindPicked() {
    if (!boxes_[1]->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const int inputKind = boxes_[1]->currentIndex();
    if (!entry || inputKind < 0) return;
    DropUserDefined();
    // The text is rewritten from its working value, not from a fresh pattern, so the chosen
    // function survives.
    entry->Value = values::SetLookUpTabInput(entry->Value, values::InputKindWord(inputKind));
    const bool differs = entry->Value != entry->DeviceValue;
    model::TrackDifference(DeviceContext(), *entry, differs, Shown().slot);
    MarkBoxes(differs, differs);
}

}  // namespace tavex::editors::lmd
