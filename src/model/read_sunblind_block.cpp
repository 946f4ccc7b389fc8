// Readers of the sunblind actuators: SBA (AC module) and SBD (DC module). SBD has no automatic-drive
// entry and takes its two network-variable properties by position.
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "values/blind_setting.h"
#include "values/setting_text.h"

namespace tavex::model {
namespace {

// The two kinds share the positions of their head.
constexpr auto SBA = BlockListKind::SBA;
constexpr int kSafePos = schema::K(SBA, "UCPTsafePos");
constexpr int kSafeRstPos = schema::K(SBA, "UCPTsafeRstPos");
constexpr int kPwrUpState = schema::K(SBA, "UCPTpwrUpState");
constexpr int kInvrtOut = schema::K(SBA, "SCPTinvrtOut");
constexpr int kAutoDrvTime = schema::K(SBA, "UCPTautoDrvTime");
static_assert(kSafePos == schema::K(BlockListKind::SBD, "UCPTsafePos") &&
              kSafeRstPos == schema::K(BlockListKind::SBD, "UCPTsafeRstPos") &&
              kPwrUpState == schema::K(BlockListKind::SBD, "UCPTpwrUpState") &&
              kInvrtOut == schema::K(BlockListKind::SBD, "SCPTinvrtOut"));

// A position cell other than the controller's override state holds Automatic as user defined.
std::int32_t PositionCell(const std::string& text) {
    return values::StoredPositionChoice(values::BlindSettingToIndex(text), false);
}

void ReadSunblindBlock(ModelState& m, bool dc, int s, int b,
                       const std::shared_ptr<lns::LonMarkObject>& object) {
    ValueTables& t = m.Pairs;
    BlindItemsPair& safePos = dc ? t.SbdSafePos : t.SbaSafePos;
    BlindCodePair& invrtOut = dc ? t.SbdInvrtOut : t.SbaInvrtOut;
    const BlockListKind kind = dc ? BlockListKind::SBD : SBA;
    BlockRecord& r = LoadedRecord(m, kind, s, b);
    ui::Ui().PumpEvents();
    const BlockSource source(object, true);

    for (const schema::Entry& row : schema::Facts(kind).entries) {
        const std::string& text = ReadSchemaEntry(m, r, source, row);
        if (row.k == kSafePos) safePos.SetBoth(s, b, 0, PositionCell(text));
        if (row.k == kSafeRstPos) safePos.SetBoth(s, b, 2, values::SwitchStateToIndex(text));
        if (row.k == kInvrtOut) invrtOut.SetBoth(s, b, values::SwitchStateToCheck(text));
        if (row.k == kPwrUpState) safePos.SetBoth(s, b, 1, PositionCell(text));
        if (!dc && row.k == kAutoDrvTime) t.SbaAutoDrvTime.SetBoth(s, b, values::SwitchStateToCheck(text));
    }
}

}  // namespace

void ReadSbaBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSunblindBlock(m, false, slot, block, object);
}

void ReadSbdBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSunblindBlock(m, true, slot, block, object);
}

}  // namespace tavex::model
