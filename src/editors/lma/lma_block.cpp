/*
 * Turns the model's current selection into an LMA record with its slot and index, testing each
 * index before it is used.
 */
#include "editors/lma/lma_block.h"

#include "model/model_state.h"

namespace tavex::editors::lma {

std::optional<ShownBlock> ShownLmaBlock() {
    model::ModelState& m = model::Model();
    const int slot = m.CurrentModule;
    const int block = m.CurrentBlock;
    if (slot < 0 || slot >= static_cast<int>(m.Modules().size())) return std::nullopt;
    auto& list = m.Modules()[static_cast<std::size_t>(slot)].List(model::BlockListKind::LMA);
    if (block < 0 || block >= static_cast<int>(list.size())) return std::nullopt;
    if (!model::StatePair5::InRange(slot, block)) return std::nullopt;
    model::BlockRecord& record = list[static_cast<std::size_t>(block)];
    // A record with too few entries is refused here because ShownBlock::Entry indexes without a
    // bounds check.
    if (static_cast<int>(record.Entries.size()) < model::EntryCount(model::BlockListKind::LMA))
        return std::nullopt;
    return ShownBlock{&record, slot, block};
}

}  // namespace tavex::editors::lma
