#include "model/block_source.h"
#include "model/kind_readers.h"

namespace tavex::model {

// k0..k7: the scene numbers of inputs A to H; k8 stays empty; k9 the learn delay.
void ReadSceBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    BlockRecord& r = LoadedRecord(BlockListKind::SCE, slot, block);
    const BlockSource source(object, false);
    const auto scenes = source.Own("UCPTinToScn");
    for (int e = 1; e <= 8; ++e) ReadTextEntry(r.Entries[e - 1], scenes, e);
    ReadTextEntry(r.Entries[9], source.Own("UCPTlrnDly"));
}

}  // namespace tavex::model
