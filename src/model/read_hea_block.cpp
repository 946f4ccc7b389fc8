#include "model/output_block_reader.h"

namespace tavex::model {

// Heating actuator (HEA): k13, the sixth scene entry, stays empty; its input's type can change.
void ReadHeaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    ReadOutputBlock(m, BlockListKind::HEA, slot, block, object,
                    OutputPairs<StatePair5, CodePair5, CodePair5, ScenePair5, NvTypePair5>{
                        .PwrUpState = t.HeaPwrUpState,
                        .OvrStpState = t.HeaOvrStpState,
                        .LookUpTab = t.HeaLookUpTab,
                        .LookUpKind = &t.HeaLookUpKind,
                        .DevScene = t.HeaDevScene,
                        .NvType = &t.HeaNvType,
                        .InvrtOut = &t.HeaInvrtOut},
                    false);
}

}  // namespace tavex::model
