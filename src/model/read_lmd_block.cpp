/*
 * Binds the LMD pairs to the shared output reader, which walks the schema and fills them.
 */
#include "model/output_block_reader.h"

namespace tavex::model {

// 1-10 V dimmer (LMD): k7, the sixth scene entry, stays empty.
void ReadLmdBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    // Because LookUpKind is set, one look-up text feeds two pairs, its logic index and its input
    // kind. Without Lamp, the states and scenes use the dimmer converters.
    ReadOutputBlock(m, BlockListKind::LMD, slot, block, object,
                    OutputPairs<StatePair3, CodePair3, CodePair5, ScenePair3>{.PwrUpState = t.LmdPwrUpState,
                                                                              .OvrStpState = t.LmdOvrStpState,
                                                                              .LookUpTab = t.LmdLookUpTab,
                                                                              .LookUpKind = &t.LmdLookUpKind,
                                                                              .DevScene = t.LmdDevScene},
                    true);
}

}  // namespace tavex::model
