#include "model/block_source.h"
#include "model/kind_readers.h"

namespace tavex::model {

// The scene input (SCE): the scene numbers of inputs A to H, then the learn delay.
void ReadSceBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    BlockRecord& r = LoadedRecord(m, BlockListKind::SCE, slot, block);
    const BlockSource source(object, false);
    for (const schema::Entry& row : schema::Facts(BlockListKind::SCE).entries)
        ReadSchemaEntry(m, r, source, row);
}

}  // namespace tavex::model
