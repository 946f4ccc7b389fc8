/*
 * Ties a check box to a switch-state entry: Show copies the entry into the box, and Toggled writes
 * a click back and updates the flag and the mark. Both fetch the entry anew for what the panel
 * shows at that moment.
 */
#include "editors/fields/check_field.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "model/editing_protocol.h"
#include "values/setting_text.h"

namespace tavex::editors::inline fields {

CheckField::CheckField(PanelBase& panel, QCheckBox* box, EntryRef entry)
    : Field(panel, box), box_(box), entry_(std::move(entry)) {
    connect(box_, &QCheckBox::toggled, this, [this](bool on) { Toggled(on); });
}

void CheckField::Show() {
    const model::CpEntry* entry = entry_(Shown());
    if (!entry) return;
    {
        // Unmuted, setChecked could run Toggled and write to an entry that is only being shown.
        const QSignalBlocker muted(box_);
        box_->setChecked(values::SwitchStateToCheck(entry->Value) == 1);
    }
    Mark(entry->Changed == -1);
}

void CheckField::Toggled(bool checked) {
    if (!box_->isEnabled()) return;
    model::CpEntry* entry = entry_(Shown());
    if (!entry) return;
    const bool deviceChecked = values::SwitchStateToCheck(entry->DeviceValue) == 1;
    const bool differs = checked != deviceChecked;
    // When the states agree the device's text is copied back as it stands, so checking and
    // unchecking again does not respell it.
    entry->Value = differs ? std::string(values::CheckToSwitchState(checked)) : entry->DeviceValue;
    Mark(model::TrackDifference(DeviceContext(), *entry, differs, Shown().slot));
}

}  // namespace tavex::editors::inline fields
