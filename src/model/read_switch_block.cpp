// Readers of the push-button (SWI) and radio (SRC) input blocks, which share one record layout.
#include <array>

#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "values/command_value.h"
#include "values/input_function.h"
#include "values/map_input.h"
#include "values/setting_text.h"

namespace tavex::model {
namespace {

// SWI and SRC share one layout.
constexpr auto SWI = BlockListKind::SWI;
// Positions are looked up by name in the SWI schema at compile time. Each one serves both as the
// schema row to read and as the index into r.Entries, for SRC records too.
constexpr int kMapInput = schema::K(SWI, "UCPTmapInput");
// The ten commands take consecutive positions from here, in the order of SwitchPairs::Commands.
// The press times fill the gap between the last command and kFirstOutput.
constexpr int kFirstCommand = schema::K(SWI, "UCPTstPshCmd");
constexpr int kCommands = 10;
constexpr int kInvrtIn = schema::K(SWI, "UCPTinvrtIn");
constexpr int kDefltBhvSet = schema::K(SWI, "UCPTdefltBhvSet");
constexpr int kNvType = schema::K(SWI, "SCPTnvType");
constexpr int kFirstOutput = schema::K(SWI, "SCPTmaxOut");

// The row pointer is dereferenced unchecked, so k must be a position that the SWI schema has.
const schema::Entry& Row(int k) {
    return *schema::RowAt(SWI, k);
}

// The pairs of one of the two kinds.
struct SwitchPairs {
    // Element i belongs to position kFirstCommand + i, so this order must follow the schema.
    std::array<CodePair9*, 10> Commands;
    CodePair9& DefltBhvSet;
    CodePair9& InputFunction;
    CodePair9& InvrtIn;
    NvTypePair9& NvType;
    InputFlagPair9& MapFirst;
    InputFlagPair9& MapSecond;
};

// Picks the tables of one kind so that the readers below need no further case for it. The result
// only refers into t, and writing through it changes the model's tables directly.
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
values::CommandCode DecodeEntryCommand(const CpEntry& entry) {
    // Goes to the property's raw bytes, not to the text that ReadSchemaEntry returned, so the
    // entry must already have its Property.
    return values::DecodeRawCommand(entry.Property->RawValue()).value_or(values::kCommandUserDefined);
}

// The properties of the output network variable up to its default behaviour.
void ReadOutputEntries(ModelState& m, BlockRecord& r, const BlockSource& source, SwitchPairs& pairs, int s,
                       int b) {
    // kInvrtIn and kDefltBhvSet are left out of this loop because their values also go into a
    // pair.
    for (int k = kFirstOutput; k < kInvrtIn; ++k) ReadSchemaEntry(m, r, source, Row(k));
    const std::string& invert = ReadSchemaEntry(m, r, source, Row(kInvrtIn));
    pairs.InvrtIn.SetBoth(s, b, values::SwitchStateToCheck(invert));
    ReadSchemaEntry(m, r, source, Row(kDefltBhvSet));
    pairs.DefltBhvSet.SetBoth(s, b, DecodeEntryCommand(r.Entries[kDefltBhvSet]));
}

void ReadNvTypeEntries(ModelState& m, BlockRecord& r, const BlockSource& source, SwitchPairs& pairs, int s,
                       int b) {
    const schema::Entry& row = Row(kNvType);
    ReadSchemaEntry(m, r, source, row);
    // Must come before the SetBoth below, which takes the SNVT index from r.NvSnvtId and not from
    // the text of the entry.
    ReadNvFields(r, *source.Variable(row.variable));
    pairs.NvType.SetBoth(s, b, static_cast<std::int16_t>(r.NvSnvtId));
}

// Reads the input map, the commands and the press times, derives the input function from them,
// then reads the output part. The pairs throw std::out_of_range unless s is 0 to 4 and b is 0 to
// 8.
void ReadSwitchBlock(ModelState& m, bool radio, int s, int b,
                     const std::shared_ptr<lns::LonMarkObject>& object) {
    BlockRecord& r = LoadedRecord(m, radio ? BlockListKind::SRC : BlockListKind::SWI, s, b);
    const BlockSource source(object, true);
    SwitchPairs pairs = PairsOf(m.Pairs, radio);

    const values::MapInputFlags map =
        values::ParseMapInputText(ReadSchemaEntry(m, r, source, Row(kMapInput)));
    // Inputs A to H are items 0 to 7; item 8 of the pairs is not written.
    for (int i = 0; i < 8; ++i) {
        pairs.MapFirst.SetBoth(s, b, i, map.First[i]);
        pairs.MapSecond.SetBoth(s, b, i, map.Second[i]);
    }

    for (int i = 0; i < kCommands; ++i) {
        // The entry is read first, since the decoding goes through its Property. For i = 5 this is
        // position kFirstCommand + 5, stored in the NdPshCmd pair.
        ReadSchemaEntry(m, r, source, Row(kFirstCommand + i));
        pairs.Commands[i]->SetBoth(s, b, DecodeEntryCommand(r.Entries[kFirstCommand + i]));
    }
    // The two press times.
    for (int k = kFirstCommand + kCommands; k < kFirstOutput; ++k) ReadSchemaEntry(m, r, source, Row(k));

    const int kind = radio ? block_kind::SRC : block_kind::SWI;
    values::BlockCommandCodes codes{};
    values::MapInputFlags working;
    // SetBoth has just made the current side equal to the device side, so these are the values
    // read above.
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = pairs.Commands[i]->Current(s, b);
    for (int i = 0; i < 8; ++i) {
        working.First[i] = pairs.MapFirst.Current(s, b, i);
        working.Second[i] = pairs.MapSecond.Current(s, b, i);
    }
    // The input function is no property of its own: it is worked out from the commands and the
    // input map, so both must be read before this point.
    pairs.InputFunction.SetBoth(
        s, b, values::ClassifyInputFunction(kind, codes, r.Entries[kMapInput].Value, working));

    // The two kinds read the same output entries in opposite order: SRC takes the network variable
    // type first, SWI takes it last.
    if (radio) {
        ReadNvTypeEntries(m, r, source, pairs, s, b);
        ReadOutputEntries(m, r, source, pairs, s, b);
    } else {
        ReadOutputEntries(m, r, source, pairs, s, b);
        ReadNvTypeEntries(m, r, source, pairs, s, b);
    }
}

}  // namespace

void ReadSwiBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSwitchBlock(m, false, slot, block, object);
}

void ReadSrcBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    ReadSwitchBlock(m, true, slot, block, object);
}

}  // namespace tavex::model
