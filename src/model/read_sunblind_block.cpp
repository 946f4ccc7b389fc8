// Readers of the sunblind actuators: SBA (AC module) and SBD (DC module). SBD has no automatic-drive
// entry and takes its two network-variable properties by position.
#include <array>
#include <string_view>

#include "editing/text/setting_text.h"
#include "editors/codecs/blind_setting.h"
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

constexpr std::array<std::string_view, 9> kHead = {"UCPTsafePos",     "UCPTmaxWindSpd",   "UCPTwndAlarmSTm",
                                                   "UCPTwndAlarmRTm", "UCPTfrstAlarmRTm", "UCPTsafeRstPos",
                                                   "SCPTinvrtOut",    "UCPTpwrUpState",   "UCPTminTrnRndTm"};
constexpr std::array<std::string_view, 7> kTail = {"UCPTupDrvTime",   "UCPTdnDrvTime",  "UCPTdrvTmOffset",
                                                   "UCPTlamTurnTime", "UCPTlamUpAngle", "UCPTlamDnAngle",
                                                   "UCPTdnEndAngle"};

// A position cell other than the controller's override state holds Automatic as user defined.
std::int32_t PositionCell(const std::string& text) {
    return codecs::StoredPositionChoice(codecs::BlindSettingToIndex(text), false);
}

void ReadSunblindBlock(bool dc, int s, int b, const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = Model().Pairs;
    BlindItemsPair& safePos = dc ? t.SbdSafePos : t.SbaSafePos;
    BlindCodePair& invrtOut = dc ? t.SbdInvrtOut : t.SbaInvrtOut;
    BlockRecord& r = LoadedRecord(dc ? BlockListKind::SBD : BlockListKind::SBA, s, b);
    ui::Ui().PumpEvents();
    const BlockSource source(object, true);

    for (std::size_t i = 0; i < kHead.size(); ++i) {
        const std::string& text = ReadTextEntry(r.Entries[i], source.Own(kHead[i]));
        if (i == 0) safePos.SetBoth(s, b, 0, PositionCell(text));
        if (i == 5) safePos.SetBoth(s, b, 2, codecs::SwitchStateToIndex(text));
        if (i == 6) invrtOut.SetBoth(s, b, editing::SwitchStateToCheck(text));
        if (i == 7) safePos.SetBoth(s, b, 1, PositionCell(text));
    }
    std::size_t k = kHead.size();
    if (!dc) {
        const std::string& text = ReadTextEntry(r.Entries[k++], source.Own("UCPTautoDrvTime"));
        t.SbaAutoDrvTime.SetBoth(s, b, editing::SwitchStateToCheck(text));
    }
    for (std::string_view name : kTail) ReadTextEntry(r.Entries[k++], source.Own(name));
    if (dc) {
        ReadTextEntry(r.Entries[k++], source.OfVariableFirst(1));
        ReadTextEntry(r.Entries[k++], source.OfVariableFirst(2));
    } else {
        ReadTextEntry(r.Entries[k++], source.OfVariable(1, "SCPTmaxRcvTime"));
        ReadTextEntry(r.Entries[k++], source.OfVariable(2, "UCPTfbDelay"));
    }
}

}  // namespace

void ReadSbaBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSunblindBlock(false, slot, block, object);
}

void ReadSbdBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSunblindBlock(true, slot, block, object);
}

}  // namespace tavex::model
