/*
 * Finds the model entry a field edits from a remembered position instead of a kept entry pointer.
 * SelectedBlock or DeviceLevel captures slot, block, object and context, and the EntryRef
 * factories return functions that look the entry up again at each call. A lookup succeeds only
 * while the remembered object is still in its place, so an edit cannot reach whatever has moved
 * there since.
 */
#include "editors/fields/shown_block.h"

#include "model/model_state.h"

namespace tavex::editors::inline fields {

bool ShownBlock::StillShown() const {
    if (!context) return false;
    // Without a kind this is the device level, which has no record; the device object alone
    // decides.
    if (!kind) return object && context->Device.DeviceObject.get() == object;
    return Record() != nullptr;
}

model::BlockRecord* ShownBlock::Record() const {
    if (!kind || !context) return nullptr;
    auto& modules = context->Modules();
    if (slot < 0 || slot >= static_cast<int>(modules.size())) return nullptr;
    auto& list = modules[static_cast<std::size_t>(slot)].List(*kind);
    if (block < 0 || block >= static_cast<int>(list.size())) return nullptr;
    model::BlockRecord& record = list[static_cast<std::size_t>(block)];
    // A record with too few entries for its kind counts as no block.
    if (static_cast<int>(record.Entries.size()) < model::EntryCount(*kind)) return nullptr;
    // The position alone is not enough. If block 3 of a list is removed, position 5 holds the
    // former block 6, whose object differs from the remembered one, and the result is nullptr.
    if (!record.LonMarkObject || record.LonMarkObject.get() != object) return nullptr;
    return &record;
}

model::CpEntry* ShownBlock::Entry(int k) const {
    model::BlockRecord* record = Record();
    if (!record || k < 0 || k >= static_cast<int>(record->Entries.size())) return nullptr;
    return &record->Entries[static_cast<std::size_t>(k)];
}

std::optional<ShownBlock> SelectedBlock(model::ModelState& m, model::BlockListKind kind) {
    ShownBlock shown{kind, m.CurrentModule, m.CurrentBlock, nullptr, &m};
    const auto& modules = m.Device.Modules;
    if (shown.slot < 0 || shown.slot >= static_cast<int>(modules.size())) return std::nullopt;
    const auto& list = modules[static_cast<std::size_t>(shown.slot)].List(kind);
    if (shown.block < 0 || shown.block >= static_cast<int>(list.size())) return std::nullopt;
    // The object must be filled in before Record compares it; Record then still rejects a null
    // object or a short record.
    shown.object = list[static_cast<std::size_t>(shown.block)].LonMarkObject.get();
    if (!shown.Record()) return std::nullopt;
    return shown;
}

ShownBlock DeviceLevel(model::ModelState& m) {
    return ShownBlock{std::nullopt, -1, 0, m.Device.DeviceObject.get(), &m};
}

EntryRef BlockEntry(int k) {
    return [k](const ShownBlock& shown) { return shown.Entry(k); };
}

EntryRef BlockEntryFor(std::initializer_list<std::pair<model::BlockListKind, int>> kinds) {
    // The pairs are copied into a vector because the array behind an initializer_list does not
    // outlive the call. The first pair of a matching kind wins, and the device level matches none.
    return [ks = std::vector<std::pair<model::BlockListKind, int>>(kinds)](
               const ShownBlock& shown) -> model::CpEntry* {
        for (const auto& [kind, k] : ks)
            if (shown.kind == kind) return shown.Entry(k);
        return nullptr;
    };
}

EntryRef DeviceEntry(model::CpEntry model::DeviceRecord::*member) {
    return [member](const ShownBlock& shown) -> model::CpEntry* {
        // StillShown accepts blocks as well as the device level, so a block's panel can also edit
        // a device entry.
        return shown.StillShown() ? &(shown.context->Device.*member) : nullptr;
    };
}

EntryRef SceneMapEntry(int index) {
    return [index](const ShownBlock& shown) -> model::CpEntry* {
        if (!shown.StillShown()) return nullptr;
        auto& map = shown.context->Device.MapToScene;
        // The size is checked at each call, since the map may have changed after the reference was
        // made.
        if (index < 0 || index >= static_cast<int>(map.size())) return nullptr;
        return &map[static_cast<std::size_t>(index)];
    };
}

}  // namespace tavex::editors::inline fields
