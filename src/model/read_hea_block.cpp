#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

constexpr auto kHeaOrder =
    JoinEntries(kSwitchedOutputOpening, std::array{Own(7, "UCPTpwmPeriod")}, ScenesFrom(8),
                std::array{
                    Own(14, "SCPTinvrtOut", OutputFill::Invert),
                    OfVariable(15, 1, "SCPTmaxRcvTime"),
                    OfVariable(16, 1, "SCPTnvType"),
                    NvFieldsOf(1),
                    OfVariable(17, 2, "UCPTfbDelay"),
                });

}  // namespace

// Heating actuator (HEA): k13, the sixth scene entry, stays empty; its input's type can change.
void ReadHeaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    ReadOutputBlock(BlockListKind::HEA, slot, block, object, kHeaOrder,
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
