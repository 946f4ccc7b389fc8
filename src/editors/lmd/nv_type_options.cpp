/*
 * Lets two radio buttons stand for the type of an output variable. Show reads the current type
 * cell and checks the option that matches; Picked writes the chosen type to the cell, the entry's
 * text and the block record in one go, then reports the difference and sets the marks.
 */
#include "editors/lmd/nv_type_options.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <string>

#include "model/editing_protocol.h"
#include "values/nv_type_spec.h"
#include "widgets/marking.h"

namespace tavex::editors::lmd {

NvTypeOptionsField::NvTypeOptionsField(PanelBase& panel, std::array<QRadioButton*, 2> options,
                                       NvTypeOptionsSpec spec)
    : Field(panel, options[0]), options_(options), spec_(std::move(spec)) {
    for (int i = 0; i < 2; ++i) connect(options_[i], &QRadioButton::clicked, this, [this, i] { Picked(i); });
}

// Checks option `checked` (0, 1, or -1 for neither) without running the options' handlers.
void NvTypeOptionsField::Select(int checked) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted first;
    // otherwise `checked` = -1 could not clear the pair. It is restored at the end so that a
    // user's click again unchecks the other.
    for (QRadioButton* option : options_) {
        const QSignalBlocker muted(option);
        option->setAutoExclusive(false);
    }
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker muted(options_[i]);
        options_[i]->setChecked(i == checked);
    }
    for (QRadioButton* option : options_) option->setAutoExclusive(true);
}

void NvTypeOptionsField::MarkOptions(int selected, bool changed) {
    for (int i = 0; i < 2; ++i)
        widgets::MarkChanged(options_[i], changed && i == selected ? widgets::kMarked : widgets::kUnmarked);
}

// The kind's two types select their option; any other type selects neither and marks neither, so
// nothing of the block shown before stays on the panel.
void NvTypeOptionsField::Show() {
    const model::CpEntry* entry = spec_.entry(Shown());
    const model::BlockRecord* record = Shown().Record();
    if (!entry || !record) return;
    const std::optional<TypeCell> cell = spec_.cell(Shown());
    const int type = cell ? *cell->current : 0;
    // With types 95 and 81, a cell of 81 checks option 1, while 83 gives -1 and checks neither.
    const int checked = type == spec_.types[0] ? 0 : type == spec_.types[1] ? 1 : -1;
    Select(checked);
    MarkOptions(checked, entry->Changed == -1);
    for (QRadioButton* option : options_) option->setEnabled(record->NvHubCount < 1);
    if (spec_.shownType) spec_.shownType(Shown(), type);
}

void NvTypeOptionsField::Picked(int option) {
    if (!options_[option]->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    model::BlockRecord* record = Shown().Record();
    const std::optional<TypeCell> cell = spec_.cell(Shown());
    const int type = spec_.types[option];
    const std::optional<std::string_view> text = values::NvTypeSpecText(type);
    // Everything is looked up before the first write, so a failed lookup leaves cell, entry and
    // record unchanged together.
    if (!entry || !record || !cell || !text) return;
    *cell->current = static_cast<std::int16_t>(type);
    entry->Value = std::string(*text);
    record->NvSnvtId = type;
    // The marks are set after this call because they read entry->Changed.
    model::TrackDifference(DeviceContext(), *entry, type != cell->device, Shown().slot);
    if (spec_.pickedType) spec_.pickedType(Shown(), type);
    MarkOptions(option, entry->Changed == -1);
}

}  // namespace tavex::editors::lmd
