#include <array>

#include "model/output_block_reader.h"

namespace tavex::model {
namespace {

using F = OutputFill;
constexpr std::array kLmaOrder{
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
    Own(13, "SCPTinvrtOut"),
    FirstOfVariable(14, 1),
    FirstOfVariable(15, 2),
};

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
                                                                              .DevScene = t.LmaDevScene},
                    false);
}

}  // namespace tavex::model
