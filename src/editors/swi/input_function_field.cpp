#include "editors/swi/input_function_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <string>

#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "editors/swi/input_map_field.h"
#include "editors/swi/output_type_field.h"
#include "editors/swi/swi_panel.h"
#include "model/editing_protocol.h"
#include "model/model_state.h"
#include "values/number_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/marking.h"

namespace tavex::editors::swi {

namespace {

using model::BlockListKind;
using VT = model::ValueTables;
constexpr int kUserDefinedText = 9028;
constexpr int kPresets = 9;

// The command-code pairs in the order of the selectors: the first command's five events, then the
// second's.
constexpr model::CodePair9 VT::*kSwiCommands[10] = {
    &VT::SwiStPshCmd, &VT::SwiStDrpCmd, &VT::SwiStHldCmd, &VT::SwiStLngHldCmd, &VT::SwiStLngDrpCmd,
    &VT::SwiNdPshCmd, &VT::SwiNdDrpCmd, &VT::SwiNdHldCmd, &VT::SwiNdLngHldCmd, &VT::SwiNdLngDrpCmd};
constexpr model::CodePair9 VT::*kSrcCommands[10] = {
    &VT::SrcStPshCmd, &VT::SrcStDrpCmd, &VT::SrcStHldCmd, &VT::SrcStLngHldCmd, &VT::SrcStLngDrpCmd,
    &VT::SrcNdPshCmd, &VT::SrcNdDrpCmd, &VT::SrcNdHldCmd, &VT::SrcNdLngHldCmd, &VT::SrcNdLngDrpCmd};

bool IsInputKind(const ShownBlock& shown) {
    return shown.kind == BlockListKind::SWI || shown.kind == BlockListKind::SRC;
}

// A preset's change of an entry: it stays counted as changed, also where it meets the device's
// value again, so the entry is written on the next save.
void KeepChanged(model::ModelState& m, model::CpEntry& entry, std::int32_t slot) {
    if (entry.Changed != -1) model::TrackDifference(m, entry, true, slot);
}

}  // namespace

InputFunctionField::InputFunctionField(PanelBase& panel, InputFunctionControls controls)
    : Field(panel, controls.selector), c_(controls) {
    connect(c_.selector, &QComboBox::activated, this, [this] { Chosen(); });
}

std::int32_t* InputFunctionField::WorkingFunction(std::int32_t* device) const {
    const ShownBlock& shown = Shown();
    if (!shown.context || !IsInputKind(shown) || !model::CodePair9::InRange(shown.slot, shown.block))
        return nullptr;
    model::ValueTables& pairs = shown.context->Pairs;
    model::CodePair9& pair =
        shown.kind == BlockListKind::SRC ? pairs.SrcInputFunction : pairs.SwiInputFunction;
    if (device) *device = pair.Device(shown.slot, shown.block);
    return &pair.Current(shown.slot, shown.block);
}

// The preset the working commands and map amount to; it becomes the pair's working side. Runs after
// the map's show, which parsed the working flags.
void InputFunctionField::Show() {
    const ShownBlock& shown = Shown();
    const model::CpEntry* map = shown.Entry(swi_entry::kMapInput);
    std::int32_t device = 0;
    std::int32_t* working = WorkingFunction(&device);
    const std::optional<values::MapInputFlags> flags = c_.map->WorkingFlags();
    if (!map || !working || !flags) return;
    const bool src = shown.kind == BlockListKind::SRC;
    values::BlockCommandCodes codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] =
            (shown.context->Pairs.*(src ? kSrcCommands : kSwiCommands)[i]).Current(shown.slot, shown.block);
    const values::InputFunction f = values::ClassifyInputFunction(
        src ? values::kBlockKindSrc : values::kBlockKindSwi, codes, map->Value, *flags);
    *working = f;
    {
        const QSignalBlocker muted(c_.selector);
        widgets::FillInputFunctionCombo(c_.selector, LanguageOf());
        if (f == values::kInputUserDefined) c_.selector->addItem(UiTextOf(kUserDefinedText));
        c_.selector->setCurrentIndex(f);
    }
    Mark(f != device);
}

void InputFunctionField::Chosen() {
    if (!c_.selector->isEnabled()) return;
    std::int32_t device = 0;
    std::int32_t* working = WorkingFunction(&device);
    if (!working || !Shown().Record()) return;
    const int chosen = c_.selector->currentIndex();
    if (chosen < 0) return;
    // "user defined" stays only while it is chosen.
    if (c_.selector->count() == kPresets + 1 && chosen < kPresets) {
        const QSignalBlocker muted(c_.selector);
        c_.selector->removeItem(kPresets);
    }
    if (chosen < kPresets) ApplyInputFunction(chosen);
    // The preset's steps may have run nested handlers; the block is looked up again.
    working = WorkingFunction(&device);
    if (!working) return;
    *working = chosen;
    Mark(chosen != device);
}

// Selectors, output type, short push time, input map, in this order. Each command goes through its
// selector's own handler, which encodes, compares, counts and marks it; a command the codec refuses
// keeps its value, and the preset goes on with its other steps.
void InputFunctionField::ApplyInputFunction(values::InputFunction function) {
    const values::InputFunctionPreset* preset = values::PresetOf(function);
    const model::CpEntry* map = Shown().Entry(swi_entry::kMapInput);
    if (!preset || !map) return;
    const std::string mapBefore = map->Value;
    for (int position : preset->Order) {
        QComboBox* command = c_.commands[static_cast<std::size_t>(position)];
        command->setCurrentIndex(preset->Codes[static_cast<std::size_t>(position)]);
    }
    if (preset->OutputSetting) SetShownNvType(Shown(), 117);
    ApplyShortPushTime(preset->Time);
    ApplyMap(preset->Map, mapBefore);
}

void InputFunctionField::ApplyShortPushTime(values::PresetTimeStep step) {
    if (step == values::PresetTimeStep::None) return;
    model::CpEntry* entry = Shown().Entry(swi_entry::kShortPush);
    if (!entry) return;
    // The lenient reader: a text that is no number counts as 0.
    const bool zero = values::ParseNumberText(entry->Value) == 0.0F;
    const bool toOne = step == values::PresetTimeStep::OneSecondWhenZero;
    if (toOne ? zero : !zero) {
        const std::string text = values::FormatFixed(toOne ? 1.0 : 0.0, 1, DecimalSeparator());
        entry->Value = text;
        KeepChanged(DeviceContext(), *entry, Shown().slot);
        WriteBoxText(c_.shortPush, QString::fromStdString(text));
        if (toOne) widgets::MarkChanged(c_.shortPush, widgets::kMarked);
    }
    // The switch preset marks the box as the next fill will: by the entry's flag, which a preset never
    // clears, so that a time the next save writes again stays red.
    if (!toOne)
        widgets::MarkChanged(c_.shortPush, entry->Changed == -1 ? widgets::kMarked : widgets::kUnmarked);
}

void InputFunctionField::ApplyMap(values::PresetMapStep step, const std::string& mapBefore) {
    const std::optional<values::MapInputFlags> flags = c_.map->WorkingFlags();
    model::CpEntry* map = Shown().Entry(swi_entry::kMapInput);
    if (!flags || !map) return;
    const std::optional<values::MapInputFlags> changed = values::PresetMapFlags(step, mapBefore, *flags);
    if (!changed) return;
    c_.map->SetWorkingFlags(*changed);
    map->Value = values::BuildMapInputText(*changed);
    KeepChanged(DeviceContext(), *map, Shown().slot);
    c_.map->ShowMapText(map->Value);
    c_.map->RefillSelectors();
}

}  // namespace tavex::editors::swi
