// Readers of the push-button (SWI) and radio (SRC) input blocks, which share one record layout.
#include <array>
#include <string_view>

#include "editing/text/setting_text.h"
#include "editors/codecs/command_value.h"
#include "editors/codecs/input_function.h"
#include "editors/codecs/map_input.h"
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"

namespace tavex::model {
namespace {

constexpr std::array<std::string_view, 10> kCommandProperties = {
    "UCPTstPshCmd", "UCPTstDrpCmd", "UCPTstHldCmd", "UCPTstLngHldCmd", "UCPTstLngDrpCmd",
    "UCPTndPshCmd", "UCPTndDrpCmd", "UCPTndHldCmd", "UCPTndLngHldCmd", "UCPTndLngDrpCmd"};
constexpr std::array<std::string_view, 5> kOutputProperties = {"SCPTmaxOut", "UCPTminOut", "SCPTstepValue",
                                                               "SCPTminSendTime", "SCPTmaxSendTime"};

// The pairs of one of the two kinds.
struct SwitchPairs {
    std::array<CodePair9*, 10> Commands;
    CodePair9& DefltBhvSet;
    CodePair9& InputFunction;
    CodePair9& InvrtIn;
    NvTypePair9& NvType;
    InputFlagPair9& MapFirst;
    InputFlagPair9& MapSecond;
};

SwitchPairs PairsOf(ValueTables& t, bool radio) {
    if (radio)
        return {{&t.SrcStPshCmd, &t.SrcStDrpCmd, &t.SrcStHldCmd, &t.SrcStLngHldCmd, &t.SrcStLngDrpCmd,
                 &t.SrcNdPshCmd, &t.SrcNdDrpCmd, &t.SrcNdHldCmd, &t.SrcNdLngHldCmd, &t.SrcNdLngDrpCmd},
                t.SrcDefltBhvSet,
                t.SrcInputFunction,
                t.SrcInvrtIn,
                t.SrcNvType,
                t.SrcMapFirst,
                t.SrcMapSecond};
    return {{&t.SwiStPshCmd, &t.SwiStDrpCmd, &t.SwiStHldCmd, &t.SwiStLngHldCmd, &t.SwiStLngDrpCmd,
             &t.SwiNdPshCmd, &t.SwiNdDrpCmd, &t.SwiNdHldCmd, &t.SwiNdLngHldCmd, &t.SwiNdLngDrpCmd},
            t.SwiDefltBhvSet,
            t.SwiInputFunction,
            t.SwiInvrtIn,
            t.SwiNvType,
            t.SwiMapFirst,
            t.SwiMapSecond};
}

// The command code of the property's bytes as LNS holds them now. A value shorter than a command
// counts as user defined, so the editor leaves the device's bytes alone.
codecs::CommandCode DecodeEntryCommand(const CpEntry& entry) {
    return codecs::DecodeRawCommand(entry.Property->RawValue()).value_or(codecs::kCommandUserDefined);
}

void ReadOutputEntries(BlockRecord& r, const BlockSource& source, SwitchPairs& pairs, int s, int b) {
    for (std::size_t i = 0; i < kOutputProperties.size(); ++i)
        ReadTextEntry(r.Entries[13 + i], source.OfVariable(1, kOutputProperties[i]));
    const std::string& invert = ReadTextEntry(r.Entries[18], source.OfVariable(1, "UCPTinvrtIn"));
    pairs.InvrtIn.SetBoth(s, b, editing::SwitchStateToCheck(invert));
    ReadRawEntry(r.Entries[19], source.OfVariable(1, "UCPTdefltBhvSet"));
    pairs.DefltBhvSet.SetBoth(s, b, DecodeEntryCommand(r.Entries[19]));
}

void ReadNvTypeEntries(BlockRecord& r, const BlockSource& source, SwitchPairs& pairs, int s, int b) {
    ReadTextEntry(r.Entries[20], source.OfVariable(1, "SCPTnvType"));
    ReadNvFields(r, *source.Variable(1));
    pairs.NvType.SetBoth(s, b, static_cast<std::int16_t>(r.NvSnvtId));
}

void ReadSwitchBlock(bool radio, int s, int b, const std::shared_ptr<lns::LonMarkObject>& object) {
    ModelState& m = Model();
    BlockRecord& r = LoadedRecord(radio ? BlockListKind::SRC : BlockListKind::SWI, s, b);
    const BlockSource source(object, true);
    SwitchPairs pairs = PairsOf(m.Pairs, radio);

    const codecs::MapInputFlags map =
        codecs::ParseMapInputText(ReadTextEntry(r.Entries[0], source.Own("UCPTmapInput")));
    for (int i = 0; i < 8; ++i) {
        pairs.MapFirst.SetBoth(s, b, i, map.First[i]);
        pairs.MapSecond.SetBoth(s, b, i, map.Second[i]);
    }

    for (std::size_t i = 0; i < kCommandProperties.size(); ++i) {
        CpEntry& entry = r.Entries[1 + i];
        ReadRawEntry(entry, source.Own(kCommandProperties[i]));
        pairs.Commands[i]->SetBoth(s, b, DecodeEntryCommand(entry));
    }

    ReadTextEntry(r.Entries[11], source.Own("UCPTshrtPshTm"));
    ReadTextEntry(r.Entries[12], source.Own("UCPTlongPshTm"));

    m.CurrentBlockKind = radio ? block_kind::SRC : block_kind::SWI;
    m.CurrentModule = s;
    m.CurrentBlock = b;
    codecs::BlockCommandCodes codes{};
    codecs::MapInputFlags working;
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = pairs.Commands[i]->Current(s, b);
    for (int i = 0; i < 8; ++i) {
        working.First[i] = pairs.MapFirst.Current(s, b, i);
        working.Second[i] = pairs.MapSecond.Current(s, b, i);
    }
    pairs.InputFunction.SetBoth(
        s, b, codecs::ClassifyInputFunction(m.CurrentBlockKind, codes, r.Entries[0].Value, working));

    if (radio) {
        ReadNvTypeEntries(r, source, pairs, s, b);
        ReadOutputEntries(r, source, pairs, s, b);
    } else {
        ReadOutputEntries(r, source, pairs, s, b);
        ReadNvTypeEntries(r, source, pairs, s, b);
    }
}

}  // namespace

void ReadSwiBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSwitchBlock(false, slot, block, object);
}

void ReadSrcBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSwitchBlock(true, slot, block, object);
}

}  // namespace tavex::model
