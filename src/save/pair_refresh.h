#pragma once
// The follow-ups of the write-order rows: they bring the value-table pairs of the block being saved
// in line with what LNS now holds. Used only by the kind sections.
#include <array>
#include <string_view>

#include "model/model_state.h"
#include "save/kind_sections.h"
#include "save/nv_type_step.h"
#include "save/save_view.h"
#include "values/blind_setting.h"

namespace tavex::save::refresh {

// The texts a pair's two sides follow. After a write that LNS took, or for an entry that was not
// changed, both sides follow one text: Value, or DeviceValue where a kind reads that.
// An entry whose write failed stays changed: the device side then follows what LNS still holds and
// the current side keeps the user's value, so the panel still shows the change.
struct SideTexts {
    std::string_view device;
    std::string_view current;
};
inline SideTexts TextsOf(const model::CpEntry& entry, bool fromDeviceValue) {
    if (entry.Changed == -1) return {entry.DeviceValue, entry.Value};
    const std::string& text = fromDeviceValue ? entry.DeviceValue : entry.Value;
    return {text, text};
}

// Pair item := converter of the entry's text, on both sides.
template <auto Pair, auto Convert, bool FromDeviceValue = false>
void Code(const RowContext& c) {
    const SideTexts texts = TextsOf(*c.Entry, FromDeviceValue);
    auto& pair = c.Pairs.*Pair;
    pair.Device(c.Slot, c.Block, c.Item) = Convert(texts.device);
    pair.Current(c.Slot, c.Block, c.Item) = Convert(texts.current);
}

// Two follow-ups in a row; a failing first one does not stop the second.
template <RowAction First, RowAction Second>
void Both(const RowContext& c) {
    try {
        First(c);
    } catch (const std::exception&) {
    }
    Second(c);
}

// Position cells hold Automatic (7) as user defined (5), except the controller's override cell.
inline values::PositionChoice PositionCell(std::string_view text) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(text), false);
}
inline values::PositionChoice AutomaticCell(std::string_view text) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(text), true);
}

// The network-variable type step with the kind's pair and types.
template <auto Pair, const NvTypeChoice& Types>
void NvType(const RowContext& c) {
    auto& pair = c.Pairs.*Pair;
    SaveNvType(c.Save, c.Context, c.Record, *c.Entry, pair.Current(c.Slot, c.Block),
               pair.Device(c.Slot, c.Block), Types, c.Failures);
}

}  // namespace tavex::save::refresh
