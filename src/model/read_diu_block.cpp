#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

using F = OutputFill;
constexpr std::array kDiuOrder{
    Own(0, "UCPTpwrUpState", F::PowerUp),
    Own(1, "UCPTcomDnState", F::CommDown),
    Own(2, "UCPTonDelay"),
    Own(3, "UCPToffDelay"),
    Own(4, "UCPTautoOffTime"),
    Own(5, "UCPTlookUpTab", F::LookUp),
    Own(6, "UCPTovrStpState", F::Override),
    Scene(7, 0),
    Scene(8, 1),
    Scene(9, 2),
    Scene(10, 3),
    Scene(11, 4),
    Own(13, "SCPTmaxOut"),
    Own(14, "UCPTdimTime"),
    Own(15, "UCPTupDim"),
    Own(16, "UCPTdownDim"),
    Own(17, "UCPTchangeDim"),
    FirstOfVariable(18, 1),
    FirstOfVariable(19, 2),
};

}  // namespace

// Universal dimmer (DIU): k12, the sixth scene entry, stays empty.
void ReadDiuBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    ReadOutputBlock(BlockListKind::DIU, slot, block, object, kDiuOrder,
                    OutputPairs<StatePair3, CodePair3, CodePair5, ScenePair3>{.PwrUpState = t.DiuPwrUpState,
                                                                              .OvrStpState = t.DiuOvrStpState,
                                                                              .LookUpTab = t.DiuLookUpTab,
                                                                              .LookUpKind = &t.DiuLookUpKind,
                                                                              .DevScene = t.DiuDevScene},
                    true);
}

}  // namespace tavex::model
