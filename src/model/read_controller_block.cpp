#include <array>
#include <string_view>

#include "editors/codecs/blind_setting.h"
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

constexpr std::array<std::string_view, 8> kSettings = {"UCPTvisorPos",  "UCPTheatPos",    "UCPTvisorLux",
                                                       "UCPTheatTemp",  "UCPTautoSetTm",  "UCPTautoRstTm",
                                                       "UCPTautoActTm", "UCPTovrStpState"};

}  // namespace

// Sunblind controller (SBC) of either blind module: k0..k7 its settings, k8..k12 scene elements 1 to
// 5, k13 stays empty. Only the override state's cell keeps the code for Automatic.
void ReadSbcBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    const int s = slot, b = block;
    ValueTables& t = Model().Pairs;
    BlockRecord& r = LoadedRecord(BlockListKind::SBC, s, b);
    ui::Ui().PumpEvents();
    const BlockSource source(object, false);

    for (std::size_t k = 0; k < kSettings.size(); ++k) {
        const std::string& text = ReadTextEntry(r.Entries[k], source.Own(kSettings[k]));
        const codecs::PositionChoice decoded = codecs::BlindSettingToIndex(text);
        if (k == 0) t.SbcVisorPos.SetBoth(s, b, 0, codecs::StoredPositionChoice(decoded, false));
        if (k == 1) t.SbcVisorPos.SetBoth(s, b, 1, codecs::StoredPositionChoice(decoded, false));
        if (k == 7) t.SbcVisorPos.SetBoth(s, b, 2, codecs::StoredPositionChoice(decoded, true));
    }
    for (int e = 0; e < 5; ++e) {
        const std::string& text = ReadTextEntry(r.Entries[8 + e], source.Own("UCPTdevScene"), e + 1);
        t.SbcDevScene.SetBoth(s, b, e,
                              codecs::StoredPositionChoice(codecs::BlindSettingToIndex(text), false));
    }
}

}  // namespace tavex::model
