#pragma once
#include <cstdint>

#include "model/device_model.h"

namespace tavex::save {

// Entries of the opened device still marked changed (Changed -1): the device-level entries and every
// entry of every module slot.
std::int32_t CountChangedEntries();
bool HasChangedEntries(const model::ModuleRecord& module);

// The change counter. Editors call it right after they flipped an entry's Changed flag: delta 0 when
// the entry became changed, -1 when it returned to the device's value. Delta 0 marks the module
// CurrentModule (when it is a slot 0 to 3) unsaved; values of the device level mark none. The count
// itself is the number of entries still changed, so it never drifts from what the next save writes
// and never falls below 0. The view shows it.
void UpdateChangeCount(std::int32_t delta);

}  // namespace tavex::save
