#pragma once
#include <memory>

#include "model/device_model.h"

namespace tavex::model {

struct ModelState;

// The readers of the block kinds. The load calls one for each block it finds, after it has added
// record `block` to the kind's list of Modules()[slot] and set its LonMarkObject; the reader fills
// the record's entries (and network-variable fields) and the kind's value-table pairs at
// (slot, block). LNS errors go to the load.
using KindReader = void (*)(ModelState& m, int slot, int block,
                            const std::shared_ptr<lns::LonMarkObject>& object);

void ReadSwiBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSrcBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSceBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadOccBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbdBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbcBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadWetBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLmaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLmdBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadHeaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadDiuBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLdaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);

// The reader of a list.
KindReader ReaderOf(BlockListKind kind);

// The record the load has just added for the block.
BlockRecord& LoadedRecord(ModelState& m, BlockListKind kind, int slot, int block);

}  // namespace tavex::model
