/*
 * Reads one sunblind controller block in schema order. Each entry's text goes into the block
 * record and is decoded as a blind position, and the entry's key or element number then decides
 * which value-table cell receives the result.
 */
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "values/blind_setting.h"

namespace tavex::model {
namespace {

constexpr auto SBC = BlockListKind::SBC;
constexpr int kVisorPos = schema::K(SBC, "UCPTvisorPos");
constexpr int kHeatPos = schema::K(SBC, "UCPTheatPos");
constexpr int kOvrStpState = schema::K(SBC, "UCPTovrStpState");

}  // namespace

// Sunblind controller (SBC) of either blind module. Only the override state's cell keeps the code
// for Automatic.
void ReadSbcBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    const int s = slot, b = block;
    ValueTables& t = m.Pairs;
    BlockRecord& r = LoadedRecord(m, SBC, s, b);
    ui::Ui().PumpEvents();
    const BlockSource source(object, false);

    for (const schema::Entry& row : schema::Facts(SBC).entries) {
        const std::string& text = ReadSchemaEntry(m, r, source, row);
        const values::PositionChoice decoded = values::BlindSettingToIndex(text);
        // The three single positions share the pair SbcVisorPos: item 0 is the visor position, 1
        // the heat position and 2 the override state.
        if (row.k == kVisorPos) t.SbcVisorPos.SetBoth(s, b, 0, values::StoredPositionChoice(decoded, false));
        if (row.k == kHeatPos) t.SbcVisorPos.SetBoth(s, b, 1, values::StoredPositionChoice(decoded, false));
        if (row.k == kOvrStpState)
            t.SbcVisorPos.SetBoth(s, b, 2, values::StoredPositionChoice(decoded, true));
        // Scene elements count from 1 and the pair's items from 0, so element 1 fills item 0.
        if (row.element > 0)
            t.SbcDevScene.SetBoth(s, b, row.element - 1, values::StoredPositionChoice(decoded, false));
    }
}

}  // namespace tavex::model
