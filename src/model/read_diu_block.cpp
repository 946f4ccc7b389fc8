/*
 * Binds the DIU pairs to the shared output reader, which does all the reading.
 */
#include "model/output_block_reader.h"

namespace tavex::model {

// Universal dimmer (DIU): k12, the sixth scene entry, stays empty.
void ReadDiuBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    // Lamp stays false, so states and scenes go through the dimmer converters. NvType and InvrtOut
    // stay null, and the reader then stores nothing for those two.
    ReadOutputBlock(m, BlockListKind::DIU, slot, block, object,
                    OutputPairs<StatePair3, CodePair3, CodePair5, ScenePair3>{.PwrUpState = t.DiuPwrUpState,
                                                                              .OvrStpState = t.DiuOvrStpState,
                                                                              .LookUpTab = t.DiuLookUpTab,
                                                                              .LookUpKind = &t.DiuLookUpKind,
                                                                              .DevScene = t.DiuDevScene},
                    true);
}

}  // namespace tavex::model
