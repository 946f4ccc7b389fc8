/*
 * Ties a button to one flag and to the entry whose text is built from the flags. Show carries the
 * flag to the button with signals muted; a toggle carries the button to the flag, then rebuilds
 * the entry's text and tracks its difference from the device's.
 */
#include "editors/fields/flag_field.h"

#include <QAbstractButton>
#include <QSignalBlocker>

#include "model/editing_protocol.h"

namespace tavex::editors::inline fields {

FlagField::FlagField(PanelBase& panel, QAbstractButton* button, FlagSpec spec)
    : Field(panel, button), button_(button), spec_(std::move(spec)) {
    connect(button_, &QAbstractButton::toggled, this, [this](bool checked) { Toggled(checked); });
}

void FlagField::Show() {
    const std::optional<FlagCell> cell = spec_.flag(Shown());
    model::CpEntry* entry = spec_.entry(Shown());
    if (!cell || !entry) return;
    // With checkedMeans false, a false flag gives true here, so that option is the checked one.
    const bool selected = *cell->current == spec_.checkedMeans;
    // Qt keeps one button of an exclusive group checked, so an option is only ever checked here;
    // that unchecks its sibling.
    if (selected || !button_->autoExclusive()) {
        const QSignalBlocker muted(button_);
        button_->setChecked(selected);
    }
    Mark(selected || !button_->autoExclusive() ? *cell->current != cell->device : false);
    if (spec_.rebuildOnShow) {
        entry->Value = spec_.build(Shown());
        model::TrackDifference(DeviceContext(), *entry, entry->Value != entry->DeviceValue, Shown().slot);
    }
}

void FlagField::Toggled(bool checked) {
    if (!button_->isEnabled()) return;
    const std::optional<FlagCell> cell = spec_.flag(Shown());
    model::CpEntry* entry = spec_.entry(Shown());
    if (!cell || !entry) return;
    // The option a click leaves only loses its mark; the option clicked does the work.
    if (button_->autoExclusive() && !checked) {
        Mark(false);
        return;
    }
    *cell->current = checked ? spec_.checkedMeans : !spec_.checkedMeans;
    Mark(*cell->current != cell->device);
    // The flag must be stored before this, since the text is made from the current flags.
    entry->Value = spec_.build(Shown());
    model::TrackDifference(DeviceContext(), *entry, entry->Value != entry->DeviceValue, Shown().slot);
}

}  // namespace tavex::editors::inline fields
