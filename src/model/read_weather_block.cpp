#include "model/block_source.h"
#include "model/kind_readers.h"

namespace tavex::model {

// The weather block (WET) has one entry: its first property, whatever its name.
void ReadWetBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    BlockRecord& r = LoadedRecord(m, BlockListKind::WET, slot, block);
    const BlockSource source(object, false);
    for (const schema::Entry& row : schema::Facts(BlockListKind::WET).entries)
        ReadSchemaEntry(m, r, source, row);
}

}  // namespace tavex::model
