#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

constexpr auto kLmaOrder = JoinEntries(kSwitchedOutputOpening, ScenesFrom(7),
                                       std::array{
                                           Own(13, "SCPTinvrtOut", OutputFill::Invert),
                                           FirstOfVariable(14, 1),
                                           FirstOfVariable(15, 2),
                                       });

}  // namespace

// Lamp actuator (LMA): k12, the sixth scene entry, stays empty.
void ReadLmaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    ReadOutputBlock(BlockListKind::LMA, slot, block, object, kLmaOrder,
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
