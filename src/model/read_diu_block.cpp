#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

constexpr auto kDiuOrder = JoinEntries(kSwitchedOutputOpening, ScenesFrom(7),
                                       std::array{
                                           Own(13, "SCPTmaxOut"),
                                           Own(14, "UCPTdimTime"),
                                           Own(15, "UCPTupDim"),
                                           Own(16, "UCPTdownDim"),
                                           Own(17, "UCPTchangeDim"),
                                           FirstOfVariable(18, 1),
                                           FirstOfVariable(19, 2),
                                       });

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
