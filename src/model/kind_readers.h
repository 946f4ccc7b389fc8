#pragma once
#include <memory>

#include "model/device_model.h"

namespace tavex::model {

// The readers of the block kinds. The load calls one for each block it finds, after it has added
// record `block` to the kind's list of Modules()[slot] and set its LonMarkObject; the reader fills
// the record's entries (and network-variable fields) and the kind's value-table pairs at
// (slot, block). LNS errors go to the load.
using KindReader = void (*)(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);

void ReadSwiBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSrcBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSceBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadOccBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbdBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadSbcBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadWetBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLmaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLmdBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadHeaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadDiuBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);
void ReadLdaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object);

// The reader of a list.
KindReader ReaderOf(BlockListKind kind);

// The record the load has just added for the block.
BlockRecord& LoadedRecord(BlockListKind kind, int slot, int block);

}  // namespace tavex::model
