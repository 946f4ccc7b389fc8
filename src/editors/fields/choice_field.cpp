/*
 * Translates between the positions of a combo box and the codes of an entry. Show decodes the
 * entry's text, rebuilds the list and selects the code's position; Picked goes the other way,
 * storing text and code before it compares them with the device. Both end by telling the dependent
 * controls through spec_.applied.
 */
#include "editors/fields/choice_field.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "model/editing_protocol.h"
#include "values/number_text.h"
#include "widgets/combo_fillers.h"

namespace tavex::editors::inline fields {

namespace {

constexpr int kUserDefinedText = 9028;

}  // namespace

ChoiceField::ChoiceField(PanelBase& panel, QComboBox* box, ChoiceSpec spec)
    : Field(panel, box), box_(box), spec_(std::move(spec)) {
    connect(box_, &QComboBox::currentIndexChanged, this, [this] { Picked(); });
}

// Also the list position of "user defined", which stands right after the fixed entries.
int ChoiceField::FixedCount() const {
    return spec_.codes.empty() ? spec_.userDefined : static_cast<int>(spec_.codes.size());
}

// With codes {0, 1, 7}, code 7 gives position 2, and a code not in the list gives 3, the place of
// "user defined".
int ChoiceField::PositionOf(int code) const {
    if (spec_.codes.empty()) return code;
    const auto at = std::find(spec_.codes.begin(), spec_.codes.end(), code);
    return at == spec_.codes.end() ? FixedCount() : static_cast<int>(at - spec_.codes.begin());
}

int ChoiceField::CodeAt(int position) const {
    return spec_.codes.empty() ? position : spec_.codes[static_cast<std::size_t>(position)];
}

bool ChoiceField::TextDiffers(const model::CpEntry& entry) const {
    return spec_.textCounts && !values::SameValueText(entry.Value, entry.DeviceValue);
}

bool ChoiceField::Differs(const model::CpEntry& entry, const CodeCell& cell) const {
    return *cell.current != cell.device || TextDiffers(entry);
}

void ChoiceField::Show() {
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell) return;
    const int code = spec_.decode(entry->Value);
    {
        // Filling the list and selecting an entry change the index; unmuted, that would run Picked
        // and store a value nobody chose.
        const QSignalBlocker muted(box_);
        if (spec_.fill) spec_.fill(box_, LanguageOf());
        for (int text : spec_.extraTexts) box_->addItem(UiTextOf(text));
        if (code == spec_.userDefined) box_->addItem(UiTextOf(kUserDefinedText));
        box_->setCurrentIndex(PositionOf(code));
    }
    const bool textDiffers = TextDiffers(*entry);
    const bool differs = code != cell->device || textDiffers;
    // With textMarksShow off, a difference in the text alone leaves the combo unmarked, though
    // spec_.applied still hears of it through `differs`.
    Mark(code != cell->device || (textDiffers && spec_.textMarksShow));
    if (spec_.showSetsCurrent) *cell->current = code;
    if (spec_.applied) spec_.applied(code, differs, false);
}

void ChoiceField::Picked() {
    if (!box_->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    const int index = box_->currentIndex();
    if (!entry || !cell || index < 0) return;
    if (index < FixedCount()) {
        // More entries than the fixed ones means "user defined" is still listed. It stands behind
        // the picked entry, so removing it does not move the selection.
        if (box_->count() > FixedCount()) {
            const QSignalBlocker muted(box_);
            box_->removeItem(FixedCount());
        }
        const int code = CodeAt(index);
        entry->Value = spec_.encode(code);
        *cell->current = code;
    } else {
        // "User defined" has no text to encode, so the device's own text is put back.
        entry->Value = entry->DeviceValue;
        *cell->current = spec_.userDefined;
    }
    // Differs reads both the Value and the current code, so both must be stored by now.
    const bool differs =
        model::TrackDifference(DeviceContext(), *entry, Differs(*entry, *cell), Shown().slot);
    Mark(differs);
    if (spec_.applied) spec_.applied(*cell->current, differs, true);
}

}  // namespace tavex::editors::inline fields
