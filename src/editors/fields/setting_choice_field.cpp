/*
 * Ties a combo to a stored text in which one entry carries a number that is edited in a separate
 * box. Show goes from the text to the controls: it decodes the code, selects that list position
 * and fills the box in the value case. Picked goes the other way, preparing the box first, then
 * encoding the text, then recording the difference. Both end in MarkBoth, and both leave
 * everything untouched when the entry or its code cell cannot be found.
 */
#include "editors/fields/setting_choice_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "model/editing_protocol.h"
#include "values/number_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/marking.h"

namespace tavex::editors::inline fields {

namespace {

constexpr int kUserDefinedText = 9028;

}  // namespace

SettingChoiceField::SettingChoiceField(PanelBase& panel, QComboBox* combo, QLineEdit* box,
                                       std::vector<QWidget*> valueControls, SettingChoiceSpec spec)
    : Field(panel, combo),
      combo_(combo),
      box_(box),
      valueControls_(std::move(valueControls)),
      spec_(std::move(spec)) {
    // A pick of the entry already chosen counts as well.
    connect(combo_, &QComboBox::activated, this, [this] { Picked(); });
}

void SettingChoiceField::EnableValue(bool on) {
    // A null control is skipped, so a box without an up/down control or unit can use the same
    // list.
    for (QWidget* control : valueControls_)
        if (control) control->setEnabled(on);
}

void SettingChoiceField::MarkBoth(int code, int device, const model::CpEntry& entry) {
    const bool valueCase = code == spec_.valueCode;
    const bool differs =
        code != device || (valueCase && !values::SameValueText(entry.Value, entry.DeviceValue));
    widgets::MarkChanged(combo_, differs ? widgets::kMarked : widgets::kUnmarked);
    widgets::MarkChanged(box_, differs && valueCase ? widgets::kMarked : widgets::kUnmarked);
}

void SettingChoiceField::Show() {
    const model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell) return;
    const int code = spec_.decode(entry->Value);
    {
        const QSignalBlocker muted(combo_);
        if (spec_.fill) spec_.fill(combo_, LanguageOf());
        // The list position is the code. With four filled entries at 0 to 3 and userDefined 4, the
        // added item lands at 4, where setCurrentIndex expects it. It is added only for a text
        // that decodes to user defined.
        if (code == spec_.userDefined) combo_->addItem(UiTextOf(kUserDefinedText));
        combo_->setCurrentIndex(code);
    }
    *cell->current = code;
    const bool valueCase = code == spec_.valueCode;
    WriteBoxText(box_, valueCase ? spec_.boxValue(entry->Value) : QString());
    EnableValue(valueCase);
    MarkBoth(code, cell->device, *entry);
}

void SettingChoiceField::Picked() {
    if (!combo_->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell) return;
    const int code = combo_->currentIndex();
    // Without a current entry the index is -1; nothing is written then, and the difference is
    // worked out from the code already held.
    if (code >= 0) {
        // Once a filled entry is picked, the user defined item goes. It stands behind the picked
        // one, so removing it does not shift the selection.
        if (code < spec_.userDefined && combo_->count() > spec_.userDefined) {
            const QSignalBlocker muted(combo_);
            combo_->removeItem(spec_.userDefined);
        }
        const bool valueCase = code == spec_.valueCode;
        EnableValue(valueCase);
        // This has to precede encode, which receives the box's text: an empty box becomes "1" and
        // "1" is what gets encoded.
        if (valueCase && !values::ReadNumber(box_->text().trimmed().toStdString()))
            WriteBoxText(box_, QStringLiteral("1"));
        if (!valueCase && spec_.emptiesBox && spec_.emptiesBox()) WriteBoxText(box_, QString());
        // encode is asked only for filled entries; user defined has no text of its own to build
        // and takes the device's.
        entry->Value = code < spec_.userDefined ? spec_.encode(code, valueCase ? box_->text() : QString())
                                                : entry->DeviceValue;
        *cell->current = code;
    }
    // The codes decide; the texts only when both are the value entry, and then by their numbers, so a
    // pick of the device's state in another form (another separator) counts as no change.
    const bool valueCase = *cell->current == spec_.valueCode;
    const bool differs = *cell->current != cell->device ||
                         (valueCase && !values::SameValueText(entry->Value, entry->DeviceValue));
    // Reported with differs false as well, so a pick that returns to the device's state is passed
    // on too.
    model::TrackDifference(DeviceContext(), *entry, differs, Shown().slot);
    MarkBoth(*cell->current, cell->device, *entry);
}

}  // namespace tavex::editors::inline fields
