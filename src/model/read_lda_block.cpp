#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

using F = OutputFill;
constexpr auto kLdaOrder = JoinEntries(
    std::array{
        Own(0, "UCPTpwrUpState", F::PowerUp),
        Own(1, "UCPTcomDnState", F::CommDown),
        Own(2, "UCPTonDelay"),
        Own(3, "UCPToffDelay"),
        Own(4, "UCPTautoOffTime"),
        Own(5, "UCPTdimTime"),
        Own(6, "UCPTupDim"),
        Own(7, "UCPTdownDim"),
        Own(8, "UCPTchangeDim"),
        Own(9, "UCPTlookUpTab", F::LookUp),
        Own(10, "UCPTovrStpState", F::Override),
        Own(11, "SCPTmaxOut"),
        Own(12, "UCPTminOut"),
    },
    ScenesFrom(13),
    std::array{
        OfVariable(19, 1, "SCPTmaxRcvTime"),
        OfVariable(20, 2, "UCPTfbDelay"),
        OfVariable(21, 5, "SCPTmaxSendTime"),
        OfVariable(22, 5, "SCPTnvType"),
        NvFieldsOf(5),
    });

}  // namespace

// DALI dimmer (LDA): k18, the sixth scene entry, stays empty; the type of its fifth network
// variable can change.
void ReadLdaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    ReadOutputBlock(BlockListKind::LDA, slot, block, object, kLdaOrder,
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
