#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

using F = OutputFill;
// LMD keeps the override state at k1 and the communication-down state at k8, and reads in this order.
constexpr auto kLmdOrder = JoinEntries(
    std::array{
        Own(0, "UCPTpwrUpState", F::PowerUp),
        Own(8, "UCPTcomDnState", F::CommDown),
        Own(9, "UCPTonDelay"),
        Own(10, "UCPToffDelay"),
        Own(11, "UCPTautoOffTime"),
        Own(16, "UCPTlookUpTab", F::LookUp),
        Own(1, "UCPTovrStpState", F::Override),
    },
    ScenesFrom(2),
    std::array{
        Own(12, "UCPTdimTime"),
        Own(13, "UCPTupDim"),
        Own(14, "UCPTdownDim"),
        Own(15, "UCPTchangeDim"),
        Own(17, "UCPTupperVoLmt"),
        Own(18, "UCPTlowerVoLmt"),
        FirstOfVariable(19, 1),
        FirstOfVariable(20, 2),
    });

}  // namespace

// 1-10 V dimmer (LMD): k7, the sixth scene entry, stays empty.
void ReadLmdBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    ReadOutputBlock(BlockListKind::LMD, slot, block, object, kLmdOrder,
                    OutputPairs<StatePair3, CodePair3, CodePair5, ScenePair3>{.PwrUpState = t.LmdPwrUpState,
                                                                              .OvrStpState = t.LmdOvrStpState,
                                                                              .LookUpTab = t.LmdLookUpTab,
                                                                              .LookUpKind = &t.LmdLookUpKind,
                                                                              .DevScene = t.LmdDevScene},
                    true);
}

}  // namespace tavex::model
