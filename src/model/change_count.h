#pragma once
#include <cstdint>
#include <memory>

#include "model/device_model.h"

namespace tavex::model {

struct ModelState;

// Entries of the opened device still marked changed (Changed -1): the device-level entries and every
// entry of every module slot.
std::int32_t CountChangedEntries(const DeviceRecord& device);
bool HasChangedEntries(const ModuleRecord& module);

// Where the count is shown (ModelState::CountView); the main window implements it (through the
// save's view).
class ChangeCountView {
  public:
    virtual ~ChangeCountView() = default;
    // lblChangeCount(1) shows the count; the marker shpUnsavedChanges(1) is red while it is above 0
    // and button face otherwise.
    virtual void ShowChangeCount(std::int32_t count) = 0;
};

// The change counter. Called right after an entry's Changed flag flipped: delta 0 when the entry
// became changed, -1 when it returned to the device's value. Delta 0 marks the module in `slot`
// unsaved (a slot 0 to 3; -1, the device level, marks none). The count itself is the number of
// entries still changed, so it never drifts from what the next save writes and never falls below 0.
void UpdateChangeCount(ModelState& m, std::int32_t delta, std::int32_t slot);
// The same for the module CurrentModule.
void UpdateChangeCount(ModelState& m, std::int32_t delta);
// ChangeCount 0, shown: what a load or a forgotten device leaves.
void ResetChangeCount(ModelState& m);

}  // namespace tavex::model
