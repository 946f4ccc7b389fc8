/*
 * Counts the entries whose Changed flag is set and passes the number to the view.
 * UpdateChangeCount recounts the whole device instead of adding its delta, so the flag must be set
 * or cleared before the call.
 */
#include "model/change_count.h"

#include <algorithm>

#include "model/model_state.h"

namespace tavex::model {
namespace {

constexpr int kModuleSlots = 4;

bool IsChanged(const CpEntry& entry) {
    return entry.Changed == -1;
}

std::int32_t CountIn(const ModuleRecord& module) {
    std::int32_t n = 0;
    for (const auto& list : module.Lists)
        for (const BlockRecord& block : list)
            n += static_cast<std::int32_t>(
                std::count_if(block.Entries.begin(), block.Entries.end(), IsChanged));
    return n;
}

}  // namespace

bool HasChangedEntries(const ModuleRecord& module) {
    return CountIn(module) > 0;
}

// Two changed entries in module 0, one in module 2 and a changed MaxFbDly give 2 + 1 + 1 = 4.
std::int32_t CountChangedEntries(const DeviceRecord& d) {
    std::int32_t n =
        static_cast<std::int32_t>(std::count_if(d.MapToScene.begin(), d.MapToScene.end(), IsChanged));
    for (const CpEntry* entry : {&d.MaxRndmDly, &d.MinFbDly, &d.MaxFbDly}) n += IsChanged(*entry) ? 1 : 0;
    for (const ModuleRecord& module : d.Modules) n += CountIn(module);
    return n;
}

void UpdateChangeCount(ModelState& m, std::int32_t delta, std::int32_t slot) {
    // A slot without a module record is skipped, such as -1, or 3 when there are three modules.
    if (delta == 0 && slot >= 0 && slot < kModuleSlots &&
        static_cast<std::size_t>(slot) < m.Device.Modules.size())
        m.Device.Modules[static_cast<std::size_t>(slot)].Unsaved = -1;
    m.ChangeCount = CountChangedEntries(m.Device);
    if (m.CountView) m.CountView->ShowChangeCount(m.ChangeCount);
}

// The Changed flags stay as they are, so the next UpdateChangeCount counts again those still set.
void ResetChangeCount(ModelState& m) {
    m.ChangeCount = 0;
    if (m.CountView) m.CountView->ShowChangeCount(0);
}

void UpdateChangeCount(ModelState& m, std::int32_t delta) {
    UpdateChangeCount(m, delta, m.CurrentModule);
}

}  // namespace tavex::model
