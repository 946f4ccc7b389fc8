/*
 * Ties a check box to a number box. Show goes from the stored value to the widgets and stores
 * nothing; Clicked goes the other way and hands the new value to the number field. Both use SetOn,
 * which enables the box and its followers together.
 */
#include "editors/fields/switch_field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>

#include "editors/fields/number_box.h"
#include "editors/fields/number_field.h"
#include "editors/fields/panel_base.h"
#include "values/number_text.h"

namespace tavex::editors::inline fields {

SwitchField::SwitchField(PanelBase& panel, QCheckBox* check, NumberField* number, SwitchSpec spec)
    : Field(panel, check), check_(check), number_(number), spec_(std::move(spec)) {
    number_->AlsoMark({check_});
    connect(check_, &QCheckBox::toggled, this, [this](bool on) { Clicked(on); });
}

void SwitchField::AlsoEnable(std::initializer_list<QWidget*> controls) {
    followers_.insert(followers_.end(), controls.begin(), controls.end());
}

void SwitchField::Show() {
    const model::CpEntry* entry = number_->ShownEntry();
    if (!entry) return;
    const bool on = spec_.isOn && spec_.isOn(entry->Value);
    {
        // Without the blocker setChecked could emit toggled and run Clicked, which would store a
        // value just because the panel was shown.
        const QSignalBlocker muted(check_);
        check_->setChecked(on);
    }
    if (!on) WriteBoxText(number_->Box(), QString());
    SetOn(on);
}

void SwitchField::SetOn(bool on) {
    number_->Box()->setEnabled(on);
    for (QWidget* follower : followers_) follower->setEnabled(on);
}

void SwitchField::Clicked(bool on) {
    if (!check_->isEnabled() || !number_->ShownEntry()) return;
    QLineEdit* box = number_->Box();
    std::string value = spec_.offValue;
    if (on) {
        const QString text = box->text();
        // With the default spec an empty box or "0" becomes "1", while "7" stays as typed.
        if (text.trimmed().isEmpty() || text.toStdString() == spec_.offValue) WriteBoxText(box, spec_.onText);
        const std::optional<std::int32_t> whole = values::ReadWholeNumber(box->text().toStdString());
        value = whole ? std::to_string(*whole) : spec_.onText.toStdString();
    } else {
        WriteBoxText(box, QString());
    }
    // The box must be enabled before TakeFocus, as Qt gives a disabled widget no keyboard focus.
    SetOn(on);
    number_->StoreValue(value, spec_.compare);
    if (on) {
        box->selectAll();
        Panel().TakeFocus(box);
    }
}

}  // namespace tavex::editors::inline fields
