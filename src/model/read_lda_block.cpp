#include "model/output_block_reader.h"

namespace tavex::model {

// DALI dimmer (LDA): k18, the sixth scene entry, stays empty; the type of its fifth network
// variable can change.
void ReadLdaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    ReadOutputBlock(m, BlockListKind::LDA, slot, block, object,
                    OutputPairs<StatePair3, CodePair3, CodePair3, ScenePair3, NvTypePair3>{
                        .PwrUpState = t.LdaPwrUpState,
                        .OvrStpState = t.LdaOvrStpState,
                        .LookUpTab = t.LdaLookUpTab,
                        .LookUpKind = &t.LdaLookUpKind,
                        .DevScene = t.LdaDevScene,
                        .NvType = &t.LdaNvType},
                    true);
}

}  // namespace tavex::model
