/*
 * Connects a block kind with the function that reads it, and gives that function the record to
 * fill. ReaderOf picks the reader, and the reader can reach its record through LoadedRecord.
 */
#include "model/kind_readers.h"

#include <stdexcept>

#include "model/model_state.h"

namespace tavex::model {

KindReader ReaderOf(BlockListKind kind) {
    switch (kind) {
        case BlockListKind::SWI:
            return ReadSwiBlock;
        case BlockListKind::SCE:
            return ReadSceBlock;
        case BlockListKind::OCC:
            return ReadOccBlock;
        case BlockListKind::LMA:
            return ReadLmaBlock;
        case BlockListKind::SBA:
            return ReadSbaBlock;
        case BlockListKind::SBC:
            return ReadSbcBlock;
        case BlockListKind::WET:
            return ReadWetBlock;
        case BlockListKind::LMD:
            return ReadLmdBlock;
        case BlockListKind::HEA:
            return ReadHeaBlock;
        case BlockListKind::SBD:
            return ReadSbdBlock;
        case BlockListKind::SRC:
            return ReadSrcBlock;
        case BlockListKind::DIU:
            return ReadDiuBlock;
        case BlockListKind::LDA:
            return ReadLdaBlock;
    }
    // Reached only by a value cast from outside the enumerators, since each listed case returns.
    throw std::out_of_range("block list kind");
}

BlockRecord& LoadedRecord(ModelState& m, BlockListKind kind, int slot, int block) {
    auto& modules = m.Modules();
    auto& list = modules.at(static_cast<std::size_t>(slot)).List(kind);
    // The record must already be in the list: at() throws for a missing index, and a negative one
    // turns into a huge size_t.
    return list.at(static_cast<std::size_t>(block));
}

}  // namespace tavex::model
