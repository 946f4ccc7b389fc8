#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "model/device_model.h"
#include "model/model_state.h"

namespace tavex::editors::inline fields {

// The block a panel showed: its kind, slot and index, taken from the selection when the panel was
// filled. The fields edit this block, whatever the load or the save walk later. A device-level panel
// (DVC) shows slot -1. The record is looked up anew on every use, so a reload never leaves a field
// pointing into a record that is gone.
struct ShownBlock {
    std::optional<model::BlockListKind> kind;  // nullopt: the device level
    int slot = -1;
    int block = 0;
    // The LNS object of the block (of the device, at the device level) when it was shown: a model
    // loaded since for another device or anew has other objects, and the fields then edit nothing.
    const void* object = nullptr;
    // The device context the block lives in; nullptr: nothing was shown, and nothing is edited.
    model::ModelState* context = nullptr;

    // Whether the model still holds what was shown.
    bool StillShown() const;
    // The record, or nullptr when the model holds no such block (any more).
    model::BlockRecord* Record() const;
    // Entry k of the record, or nullptr.
    model::CpEntry* Entry(int k) const;
};

// The block of `kind` that the selection (CurrentModule, CurrentBlock) names, or nullopt when the
// model holds no such block or it lacks entries of its kind.
std::optional<ShownBlock> SelectedBlock(model::ModelState& m, model::BlockListKind kind);
// The device level.
ShownBlock DeviceLevel(model::ModelState& m);

// How a field finds its entry in the shown block.
using EntryRef = std::function<model::CpEntry*(const ShownBlock&)>;
// Entry k of the shown block.
EntryRef BlockEntry(int k);
// For a panel shared by several kinds: entry k of the shown block by its kind; nullptr for a kind
// not listed (an entry one of the kinds lacks).
EntryRef BlockEntryFor(std::initializer_list<std::pair<model::BlockListKind, int>> kinds);
// An entry of Device.
EntryRef DeviceEntry(model::CpEntry model::DeviceRecord::*member);
// Element `index` of Device.MapToScene.
EntryRef SceneMapEntry(int index);

// A code cell of a value-table pair: the current side to write and the device side to compare with.
struct CodeCell {
    std::int32_t* current = nullptr;
    std::int32_t device = 0;
};
using CodeRef = std::function<std::optional<CodeCell>(const ShownBlock&)>;

// Item `item` of a 32-bit pair at the shown block; nullopt when the block lies outside the pair.
template <class Pair>
CodeRef PairCell(Pair model::ValueTables::*pair, int item = 0) {
    return [pair, item](const ShownBlock& shown) -> std::optional<CodeCell> {
        if (!shown.context || !Pair::InRange(shown.slot, shown.block, item)) return std::nullopt;
        Pair& p = shown.context->Pairs.*pair;
        return CodeCell{&p.Current(shown.slot, shown.block, item), p.Device(shown.slot, shown.block, item)};
    };
}

}  // namespace tavex::editors::inline fields
