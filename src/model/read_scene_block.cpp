#include "model/block_source.h"
#include "model/kind_readers.h"

namespace tavex::model {

// The scene input (SCE): the scene numbers of inputs A to H, then the learn delay.
void ReadSceBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    BlockRecord& r = LoadedRecord(BlockListKind::SCE, slot, block);
    const BlockSource source(object, false);
    for (const schema::Entry& row : schema::Facts(BlockListKind::SCE).entries)
        ReadSchemaEntry(r, source, row);
}

}  // namespace tavex::model
