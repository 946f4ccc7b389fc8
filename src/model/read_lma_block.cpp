/*
 * Binds the LMA pairs to the shared output reader, which walks the schema and fills them.
 */
#include "model/output_block_reader.h"

namespace tavex::model {

// Lamp actuator (LMA): k12, the sixth scene entry, stays empty.
void ReadLmaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    // Lamp selects the switch converters for the power-up, override and scene values. With
    // LookUpKind null, a look-up table yields its logic index but no input kind; InvrtOut is set,
    // so the invert entry is stored too.
    ReadOutputBlock(m, BlockListKind::LMA, slot, block, object,
                    OutputPairs<StatePair5, CodePair5, CodePair5, ScenePair5>{.Lamp = true,
                                                                              .PwrUpState = t.LmaPwrUpState,
                                                                              .OvrStpState = t.LmaOvrStpState,
                                                                              .LookUpTab = t.LmaLookUpTab,
                                                                              .LookUpKind = nullptr,
                                                                              .DevScene = t.LmaDevScene,
                                                                              .InvrtOut = &t.LmaInvrtOut},
                    false);
}

}  // namespace tavex::model
