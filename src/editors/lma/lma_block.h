#pragma once
#include <optional>

#include "model/device_model.h"

namespace tavex::editors::lma {

// The LMA block the selection names (CurrentModule, CurrentBlock) with its slot and index, or
// nullopt when the model holds no such block or the pairs have no cell for it.
struct ShownBlock {
    model::BlockRecord* record;
    int slot;
    int block;

    model::CpEntry& Entry(int k) const { return record->Entries[static_cast<std::size_t>(k)]; }
};
std::optional<ShownBlock> ShownLmaBlock();

}  // namespace tavex::editors::lma
