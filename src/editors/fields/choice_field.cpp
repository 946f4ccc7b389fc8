#include "editors/fields/choice_field.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "editing/combo_fillers.h"
#include "model/editing_protocol.h"

namespace tavex::editors {

namespace {

constexpr int kUserDefinedText = 9028;

}  // namespace

ChoiceField::ChoiceField(PanelBase& panel, QComboBox* box, ChoiceSpec spec)
    : Field(panel, box), box_(box), spec_(std::move(spec)) {
    connect(box_, &QComboBox::currentIndexChanged, this, [this] { Picked(); });
}

void ChoiceField::Show() {
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell) return;
    const int code = spec_.decode(entry->Value);
    {
        const QSignalBlocker muted(box_);
        if (spec_.fill) spec_.fill(box_);
        for (int text : spec_.extraTexts) box_->addItem(editing::CurrentUiText(text));
        if (code == spec_.userDefined) box_->addItem(editing::CurrentUiText(kUserDefinedText));
        box_->setCurrentIndex(code);
    }
    Mark(code != cell->device);
    if (spec_.showSetsCurrent) *cell->current = code;
}

void ChoiceField::Picked() {
    if (!box_->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    const int index = box_->currentIndex();
    if (!entry || !cell || index < 0) return;
    if (index < spec_.userDefined) {
        if (box_->count() > spec_.userDefined) {
            const QSignalBlocker muted(box_);
            box_->removeItem(spec_.userDefined);
        }
        entry->Value = spec_.encode(index);
        *cell->current = index;
    } else {
        entry->Value = entry->DeviceValue;
        *cell->current = spec_.userDefined;
    }
    Mark(model::TrackDifference(*entry, *cell->current != cell->device, Shown().slot));
}

}  // namespace tavex::editors
