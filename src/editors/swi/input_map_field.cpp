/*
 * Keeps the forms of a block's input map in step: the entry's text, the working flags, the boxes
 * with their lines and letters, and the two selectors. Show goes from the text to the flags and on
 * to the controls; a tick or a pick goes from the controls to the flags, and StoreMapText then
 * rebuilds the text. The flags sit in the device context's tables, where InputFunctionField reads
 * them through WorkingFlags, so this field has to be shown before that one.
 */
#include "editors/swi/input_map_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>

#include "editors/swi/swi_panel.h"
#include "model/editing_protocol.h"
#include "model/model_state.h"
#include "values/input_assignment.h"
#include "widgets/marking.h"

namespace tavex::editors::swi {

namespace {

using model::BlockListKind;
using model::InputFlagPair9;
constexpr int kInputs = 8;

// Holds references into the device context's tables, so a write through it changes the shown
// block's working state directly. It is fetched anew in each handler and not kept between calls.
struct MapTables {
    InputFlagPair9& first;
    InputFlagPair9& second;
};

// The flag tables of the shown block's kind, nullopt for another kind or a block outside them.
std::optional<MapTables> TablesOf(const ShownBlock& shown) {
    // Slot and block are checked here once; the callers index the tables with them without a
    // further check.
    if (!shown.context || !InputFlagPair9::InRange(shown.slot, shown.block)) return std::nullopt;
    model::ValueTables& pairs = shown.context->Pairs;
    if (shown.kind == BlockListKind::SWI) return MapTables{pairs.SwiMapFirst, pairs.SwiMapSecond};
    if (shown.kind == BlockListKind::SRC) return MapTables{pairs.SrcMapFirst, pairs.SrcMapSecond};
    return std::nullopt;
}

std::int16_t MarkOf(bool differs) {
    return differs ? widgets::kMarked : widgets::kUnmarked;
}

}  // namespace

InputMapField::InputMapField(PanelBase& panel, InputMapControls controls)
    : Field(panel, controls.display), c_(controls) {
    // QCheckBox::toggled also fires when code sets a box, so Show has to mute the boxes.
    // QComboBox::activated fires on a user's choice alone, also when the entry shown is picked
    // again.
    for (int i = 0; i < kInputs; ++i)
        connect(c_.boxes[i], &QCheckBox::toggled, this, [this, i] { BoxClicked(i); });
    for (int s = 0; s < 2; ++s)
        connect(c_.selectors[s], &QComboBox::activated, this, [this, s] { SelectorPicked(s); });
}

std::optional<values::MapInputFlags> InputMapField::WorkingFlags() const {
    const ShownBlock& shown = Shown();
    const std::optional<MapTables> tables = TablesOf(shown);
    if (!tables) return std::nullopt;
    values::MapInputFlags flags;
    for (int i = 0; i < kInputs; ++i) {
        flags.First[i] = tables->first.Current(shown.slot, shown.block, i);
        flags.Second[i] = tables->second.Current(shown.slot, shown.block, i);
    }
    return flags;
}

// Writes the working side only; the device side stays as the reference for the marks. The text is
// not touched, so a caller that changes flags must rebuild it afterwards.
void InputMapField::SetWorkingFlags(const values::MapInputFlags& flags) const {
    const ShownBlock& shown = Shown();
    const std::optional<MapTables> tables = TablesOf(shown);
    if (!tables) return;
    for (int i = 0; i < kInputs; ++i) {
        tables->first.Current(shown.slot, shown.block, i) = flags.First[i];
        tables->second.Current(shown.slot, shown.block, i) = flags.Second[i];
    }
}

void InputMapField::ShowMapText(const std::string& text) const {
    c_.display->setText(QString::fromStdString(values::MapInputDisplayText(text)));
}

void InputMapField::DrawLines(int input, bool assigned) const {
    const QColor colour = assigned ? QApplication::palette().color(QPalette::WindowText)
                                   : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    for (QFrame* line : c_.lines[input]) {
        // A copy of the line's palette is changed and set back, so its other colour roles stay as
        // they were.
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, colour);
        line->setPalette(palette);
        line->setProperty("assigned", assigned);
    }
}

// Two different inputs: each selector offers both; one input: that letter and "-". Either command
// with several inputs leaves the selectors as they are.
void InputMapField::FillSelectors(const values::MapInputFlags& flags) const {
    const auto fills = values::InputSelectorFills(flags);
    // Returning before the clear is what keeps the old entries when the flags have no selector
    // form.
    if (!fills) return;
    for (int s = 0; s < 2; ++s) {
        QComboBox* selector = c_.selectors[s];
        const QSignalBlocker muted(selector);
        selector->clear();
        for (const std::string& entry : (*fills)[s].Entries) selector->addItem(QString::fromStdString(entry));
        selector->setCurrentIndex((*fills)[s].Selected);
    }
}

void InputMapField::RefillSelectors() const {
    // Without tables the entries stay as they are, but the selectors are still enabled below.
    if (const std::optional<values::MapInputFlags> flags = WorkingFlags()) FillSelectors(*flags);
    for (QComboBox* selector : c_.selectors) selector->setEnabled(true);
}

// The text parsed into the working flags, the boxes, lines, letters, the warning and the two input
// selectors. The boxes and the selectors take their marks from this block, so no mark of a block
// shown earlier stays.
void InputMapField::Show() {
    const ShownBlock& shown = Shown();
    const model::CpEntry* map = shown.Entry(swi_entry::kMapInput);
    const std::optional<MapTables> tables = TablesOf(shown);
    if (!map || !tables) return;

    ShowMapText(map->Value);
    const values::MapInputFlags flags = values::ParseMapInputText(map->Value);
    // Stored before the controls are filled, since the click handlers and InputFunctionField work
    // from the tables and not from the text.
    SetWorkingFlags(flags);
    for (int i = 0; i < kInputs; ++i) {
        // A box shows the union of both commands: an input used by either one is ticked.
        const bool on = flags.First[i] || flags.Second[i];
        {
            // Unmuted, setChecked would run BoxClicked in the middle of the loop, which would
            // derive flags from boxes still half filled from the earlier block and store them as
            // an edit.
            const QSignalBlocker muted(c_.boxes[i]);
            c_.boxes[i]->setChecked(on);
        }
        DrawLines(i, on);
        // Compared per command, not by the tick: an input moved from the first command to the
        // second stays ticked and is still marked.
        const bool differs = flags.First[i] != tables->first.Device(shown.slot, shown.block, i) ||
                             flags.Second[i] != tables->second.Device(shown.slot, shown.block, i);
        widgets::MarkChanged(c_.letters[i], MarkOf(differs));
        widgets::MarkChanged(c_.boxes[i], MarkOf(differs));
    }
    // Counted from the text, both results added: 1 + 1 keeps the warning hidden, 2 + 1 shows it.
    // After a click BoxClicked counts the ticked boxes instead.
    c_.warning->setVisible(
        values::CountMappedInputs(map->Value, false) + values::CountMappedInputs(map->Value, true) > 2);

    // Emptied first because FillSelectors may return without touching them; the letters of the
    // block shown before would otherwise remain.
    for (QComboBox* selector : c_.selectors) {
        const QSignalBlocker muted(selector);
        selector->clear();
    }
    FillSelectors(flags);
    // The selectors are marked by the whole text, so both always carry the same mark, whichever
    // command differs.
    const bool mapDiffers = map->Value != map->DeviceValue;
    for (QComboBox* selector : c_.selectors) {
        selector->setEnabled(true);
        widgets::MarkChanged(selector, MarkOf(mapDiffers));
    }
}

// Builds the text from the working flags and not from the controls, so the flags must be set
// before the call. If they were left alone, as after a third tick, the text of the last valid
// state is stored again.
void InputMapField::StoreMapText() const {
    model::CpEntry* map = Shown().Entry(swi_entry::kMapInput);
    const std::optional<values::MapInputFlags> flags = WorkingFlags();
    if (!map || !flags) return;
    model::StoreWorkingValue(DeviceContext(), *map, values::BuildMapInputText(*flags), model::CompareAs::Text,
                             Shown().slot);
    ShowMapText(map->Value);
}

void InputMapField::BoxClicked(int input) {
    if (!c_.boxes[input]->isEnabled()) return;
    const ShownBlock& shown = Shown();
    const std::optional<MapTables> tables = TablesOf(shown);
    if (!tables || !shown.Entry(swi_entry::kMapInput)) return;
    values::InputFlags ticked{};
    // All eight boxes are read, since the flags are derived from the full set of ticks and not
    // from the one clicked.
    for (int i = 0; i < kInputs; ++i) ticked[i] = c_.boxes[i]->isChecked();
    const int n = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));

    // Three or more ticked inputs keep the flags, lines and selectors of the last valid state.
    if (const std::optional<values::MapInputFlags> flags = values::FlagsFromTickedInputs(ticked)) {
        SetWorkingFlags(*flags);
        for (int i = 0; i < kInputs; ++i) DrawLines(i, ticked[i]);
        // Runs after SetWorkingFlags because it reads the flags back from the tables.
        RefillSelectors();
    }
    // With two boxes ticked, a third makes n 3: the warning appears while the flags stay at the
    // earlier pair. Unticking one brings n to 2 and hides it.
    c_.warning->setVisible(n > 2);

    // Read after the flags were written, so the comparison with the device already includes this
    // click.
    const bool differs = tables->first.Current(shown.slot, shown.block, input) !=
                             tables->first.Device(shown.slot, shown.block, input) ||
                         tables->second.Current(shown.slot, shown.block, input) !=
                             tables->second.Device(shown.slot, shown.block, input);
    widgets::MarkChanged(c_.boxes[input], MarkOf(differs));
    widgets::MarkChanged(c_.letters[input], MarkOf(differs));
    StoreMapText();
}

void InputMapField::SelectorPicked(int selector) {
    if (!c_.selectors[selector]->isEnabled()) return;
    const model::CpEntry* map = Shown().Entry(swi_entry::kMapInput);
    if (!map || !TablesOf(Shown())) return;
    int n = 0;
    for (QCheckBox* box : c_.boxes) n += box->isChecked() ? 1 : 0;

    // The selectors are copied into plain values, because PickInputSelector works on entries and
    // indexes and not on widgets. An empty selector gives no entries and index -1.
    std::array<values::InputSelector, 2> selectors;
    for (int s = 0; s < 2; ++s) {
        for (int e = 0; e < c_.selectors[s]->count(); ++e)
            selectors[s].Entries.push_back(c_.selectors[s]->itemText(e).toStdString());
        selectors[s].Selected = c_.selectors[s]->currentIndex();
    }
    const values::InputSelectorOutcome outcome = values::PickInputSelector(selectors, selector, n);
    for (int s = 0; s < 2; ++s) {
        // One pick can move the other selector too, so both are compared with what they showed and
        // only a differing one is set.
        if (outcome.Selected[s] == selectors[s].Selected) continue;
        const QSignalBlocker muted(c_.selectors[s]);
        c_.selectors[s]->setCurrentIndex(outcome.Selected[s]);
    }
    // Without new flags the working ones stay, and StoreMapText rebuilds the text from them.
    if (outcome.Flags) SetWorkingFlags(*outcome.Flags);
    StoreMapText();
    // Must follow StoreMapText, which writes the entry's value that is compared here.
    const bool differs = map->Value != map->DeviceValue;
    for (QComboBox* box : c_.selectors) widgets::MarkChanged(box, MarkOf(differs));
}

}  // namespace tavex::editors::swi
