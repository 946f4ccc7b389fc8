/*
 * Counts the model's changed entries and passes the total to the save view. The total is recounted
 * from the entries' own marks on every update, so it cannot drift from them.
 */
#include "save/change_count.h"

#include <algorithm>

#include "model/model_state.h"
#include "save/save_view.h"

namespace tavex::save {
namespace {

constexpr int kModuleSlots = 4;

// Only -1 means changed; any other nonzero value does not count.
bool IsChanged(const model::CpEntry& entry) {
    return entry.Changed == -1;
}

std::int32_t CountIn(const model::ModuleRecord& module) {
    std::int32_t n = 0;
    for (const auto& list : module.Lists)
        for (const model::BlockRecord& block : list)
            n += static_cast<std::int32_t>(
                std::count_if(block.Entries.begin(), block.Entries.end(), IsChanged));
    return n;
}

}  // namespace

bool HasChangedEntries(const model::ModuleRecord& module) {
    return CountIn(module) > 0;
}

// Adds the scene map, the three delay entries and the blocks of every module: 2 + 1 + 3 changed
// entries give 6.
std::int32_t CountChangedEntries() {
    const model::DeviceRecord& d = model::Model().Device;
    std::int32_t n =
        static_cast<std::int32_t>(std::count_if(d.MapToScene.begin(), d.MapToScene.end(), IsChanged));
    for (const model::CpEntry* entry : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly})
        n += IsChanged(*entry) ? 1 : 0;
    for (const model::ModuleRecord& module : d.Modules) n += CountIn(module);
    return n;
}

// The delta is not added to the count; zero only serves as the signal to mark the current module
// unsaved, provided its slot is within both limits.
void UpdateChangeCount(std::int32_t delta) {
    model::ModelState& m = model::Model();
    const std::int32_t slot = m.CurrentModule;
    if (delta == 0 && slot >= 0 && slot < kModuleSlots &&
        static_cast<std::size_t>(slot) < m.Device.Modules.size())
        m.Device.Modules[static_cast<std::size_t>(slot)].Unsaved = -1;
    m.ChangeCount = CountChangedEntries();
    View().ShowChangeCount(m.ChangeCount);
}

}  // namespace tavex::save
