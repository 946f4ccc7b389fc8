/*
 * Loads simulated devices and checks that the values arrive in the right entries and value pairs.
 * Each of the four module digits given to Open chooses the block kinds of one module slot, from 2
 * for SWI up to A for LDA, and 0 leaves the slot without blocks. A parameterized test walks
 * through the whole loaded model; the others set chosen properties on the device first, load, and
 * compare entry texts and pair codes. Block names count modules and blocks from 1, the model
 * counts them from 0, so M2_SRC_2 is slot 1, block 1.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "model/load_device_model.h"
#include "model_fixture.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

// Entries that no kind fills: the sixth scene entry or the ninth of an input group.
const std::vector<int>& EmptyEntries(BlockListKind kind) {
    // These numbers follow from the entry layouts: LMA has seven entries before its six scene
    // places, k 7 to 12, of which five are filled, so k 12 stays empty. LDA has thirteen before
    // them, which makes it k 18.
    static const std::vector<int> none, sce{8}, occ{9, 18}, sbc{13}, lma{12}, lmd{7}, hea{13}, diu{12},
        lda{18};
    switch (kind) {
        case BlockListKind::SCE:
            return sce;
        case BlockListKind::OCC:
            return occ;
        case BlockListKind::SBC:
            return sbc;
        case BlockListKind::LMA:
            return lma;
        case BlockListKind::LMD:
            return lmd;
        case BlockListKind::HEA:
            return hea;
        case BlockListKind::DIU:
            return diu;
        case BlockListKind::LDA:
            return lda;
        // SWI, SRC, SBA, SBD and WET have no gap, so all their entries must be filled.
        default:
            return none;
    }
}

// The raw entries of the two switch kinds are the ten commands and UCPTdefltBhvSet at k 19.
bool IsRawEntry(BlockListKind kind, int k) {
    return (kind == BlockListKind::SWI || kind == BlockListKind::SRC) && ((k >= 1 && k <= 10) || k == 19);
}

// Module digits, and whether values go through data points.
class LoadedValues : public ModelTest, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(LoadedValues, EveryFilledEntryIsUnchangedAndEveryPairHasEqualSides) {
    // The first parameter is the digit text, the second switches the data points on, and both must
    // be in place before the load.
    Open(std::get<0>(GetParam()));
    tavex::test::Model().UseDataPoints = std::get<1>(GetParam());
    SetDeviceVariantFlags(tavex::test::Model());
    LoadDeviceModel(tavex::test::Model(), texts);

    int filled = 0;
    for (const ModuleRecord& module : tavex::test::Model().Device.Modules)
        for (int l = 0; l < kBlockListCount; ++l) {
            const auto kind = static_cast<BlockListKind>(l);
            for (const BlockRecord& r : module.Lists[l])
                for (int k = 0; k < EntryCount(kind); ++k) {
                    const CpEntry& e = r.Entries[k];
                    const bool empty = std::ranges::find(EmptyEntries(kind), k) != EmptyEntries(kind).end();
                    // An assert, because the code below follows e.Property for entries that should
                    // be filled. It works both ways: an empty place must have no property either.
                    ASSERT_EQ(e.Property == nullptr, empty) << "list " << l << " k" << k;
                    if (empty) {
                        EXPECT_TRUE(e.Value.empty() && e.DeviceValue.empty());
                        continue;
                    }
                    ++filled;
                    EXPECT_EQ(e.Changed, 0);
                    if (IsRawEntry(kind, k)) {
                        // Raw entries are compared by their four bytes, and their text with that
                        // of the property itself. The other entries are compared text against
                        // text.
                        EXPECT_EQ(e.RawLength, 4);
                        EXPECT_EQ(e.RawValue, e.DeviceRawValue);
                        EXPECT_EQ(e.Value, e.Property->Value());
                    } else {
                        EXPECT_EQ(e.Value, e.DeviceValue) << "list " << l << " k" << k;
                        // Two empty texts would be equal too, so a value that was not read at all
                        // shows up just here.
                        EXPECT_FALSE(e.Value.empty()) << "list " << l << " k" << k;
                    }
                }
        }
    // Without any module the loops above would check nothing and still pass.
    EXPECT_GT(filled, 0);

    tavex::test::Model().Pairs.ForEachPair([](auto& pair) {
        using Pair = std::decay_t<decltype(pair)>;
        // A failed assert in here returns from the lambda alone, so the walk over the remaining
        // pairs goes on.
        for (int s = 0; s < Pair::kSlots; ++s)
            for (int b = 0; b < Pair::kBlocks; ++b)
                for (int i = 0; i < Pair::kItems; ++i)
                    ASSERT_FALSE(pair.Differs(s, b, i)) << s << "/" << b << "/" << i;
    });
}

// Three devices times two ways of reading give six runs. Together the digits cover 2 to 9 and A,
// which brings in all the block kinds.
INSTANTIATE_TEST_SUITE_P(Devices, LoadedValues,
                         ::testing::Combine(::testing::Values("2345", "6789", "A248"), ::testing::Bool()),
                         [](const auto& info) {
                             // Makes names such as 2345Classic and A248DataPoints. Test names may
                             // hold letters and digits only, so the parts are joined without a
                             // separator.
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "DataPoints" : "Classic");
                         });

TEST_F(ModelTest, DeviceLevelEntriesComeFromTheDeviceObject) {
    // No module has blocks here, so what the test finds comes from the device level alone.
    auto device = Open("0000");
    auto scene = Property(*device, "DeviceObject", "UCPTmapToScene");
    // Elements 0 to 5 get the values 10 to 15, all different, so a shifted index would show.
    for (int e = 0; e < 6; ++e) scene->SetElementValue(e, std::to_string(10 + e));
    NvProperty(*device, "DeviceObject", 2, "UCPTmaxFbDly")->SetValue("12");
    LoadDeviceModel(tavex::test::Model(), texts);

    const DeviceRecord& d = tavex::test::Model().Device;
    EXPECT_EQ(d.NodeObject.LonMarkObject->Name(), "NodeObject");
    EXPECT_EQ(d.DeviceObject->Name(), "DeviceObject");
    // Five elements are taken, 10 to 14. The sixth exists on the device, but its place in the
    // model stays without a property.
    for (int v = 0; v < 5; ++v) EXPECT_EQ(d.MapToScene[v].Value, std::to_string(10 + v));
    EXPECT_EQ(d.MapToScene[5].Property, nullptr);
    EXPECT_EQ(d.MaxFbDly.DeviceValue, "12");
    EXPECT_NE(d.MinFbDly.Property, nullptr);
    EXPECT_NE(d.MaxRndmDly.Property, nullptr);
}

TEST_F(ModelTest, SwitchReaderFeedsItsPairsFromItsEntries) {
    auto device = Open("2800");
    // The same values go to one SWI and one SRC block, because both kinds must be read alike into
    // separate pairs.
    for (const std::string block : {"M1_SWI_2", "M2_SRC_2"}) {
        // The bytes differ from those of UCPTdefltBhvSet below just in the last one, yet the
        // expected codes are 3 and 10, so the comparison has to look at all four.
        Property(*device, block, "UCPTstPshCmd")->SetRawValue({0x02, 0xC8, 0x23, 0x28});
        Property(*device, block, "UCPTndLngDrpCmd")->SetRawValue({0x05, 0x64, 0x00, 0x00});
        // Sixteen flags in two halves: the first eight go to the first pair, the last eight to the
        // second. The ones at positions 0 and 9 therefore become first[0] and second[1].
        Property(*device, block, "UCPTmapInput")->SetValue("1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0");
        NvProperty(*device, block, 1, "UCPTdefltBhvSet")->SetRawValue({0x02, 0xC8, 0x23, 0x29});
        NvProperty(*device, block, 1, "UCPTinvrtIn")->SetValue("ST_ON");
    }
    LoadDeviceModel(tavex::test::Model(), texts);

    const ValueTables& t = tavex::test::Model().Pairs;
    // Collects references to the pairs of one kind, so that a single loop can check both. They
    // point into the shared model and are used before anything reloads it.
    struct Side {
        const CodePair9 &push, &longDrop, &deflt, &invert;
        const InputFlagPair9 &first, &second;
        const NvTypePair9& nvType;
        int slot;
        BlockListKind kind;
    };
    const Side sides[] = {
        {t.SwiStPshCmd, t.SwiNdLngDrpCmd, t.SwiDefltBhvSet, t.SwiInvrtIn, t.SwiMapFirst, t.SwiMapSecond,
         t.SwiNvType, 0, BlockListKind::SWI},
        {t.SrcStPshCmd, t.SrcNdLngDrpCmd, t.SrcDefltBhvSet, t.SrcInvrtIn, t.SrcMapFirst, t.SrcMapSecond,
         t.SrcNvType, 1, BlockListKind::SRC},
    };
    for (const Side& x : sides) {
        // Block 2 of the name is index 1. Block 0 keeps the generator's values and serves as the
        // contrast.
        const int s = x.slot, b = 1;
        EXPECT_EQ(x.push.Device(s, b), 3);
        EXPECT_EQ(x.longDrop.Device(s, b), 7);
        EXPECT_EQ(x.deflt.Device(s, b), 10);
        EXPECT_EQ(x.invert.Device(s, b), 1);
        EXPECT_EQ(x.invert.Device(s, 0), 0);  // the generator's "ST_OFF"
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(x.first.Device(s, b, i), i == 0) << i;
            EXPECT_EQ(x.second.Device(s, b, i), i == 1) << i;
        }
        EXPECT_EQ(x.nvType.Device(s, b), lns::sim::kSnvtSwitch);

        const BlockRecord& r = tavex::test::Model().Device.Modules[s].List(x.kind)[b];
        EXPECT_EQ(r.Entries[1].DeviceRawValue, (std::vector<std::uint8_t>{0x02, 0xC8, 0x23, 0x28}));
        EXPECT_EQ(r.NvSnvtId, lns::sim::kSnvtSwitch);
        // The collection counts from 1, so Item(1) is the first network variable.
        const auto nv = Object(*device, r.LonMarkObject->Name())->NetworkVariables()->Item(1);
        // NvIndex is held one higher than the platform's index: variable 0 is stored as 1.
        EXPECT_EQ(r.NvIndex, nv->Index() + 1);
        EXPECT_EQ(r.NvHubCount, 0);
        EXPECT_EQ(r.Entries[20].Property->Name(), "SCPTnvType");
    }
    // Reading switch blocks moves no selection.
    EXPECT_EQ(tavex::test::Model().CurrentBlockKind, 0);
}

TEST_F(ModelTest, SceneAndOccupancyReadersTakeTheirElements) {
    auto device = Open("2000");
    auto scenes = Property(*device, "M1_SCE_1", "UCPTinToScn");
    // Element e gets the text e + 1, so each place has its own value and a swapped pair of
    // elements would be noticed.
    for (int e = 0; e < 8; ++e) scenes->SetElementValue(e, std::to_string(e + 1));
    // SetElementValue counts from 0. With k 0 taken by UCPTmapInput and the first group starting
    // at k 1, element 2 is found at k 3.
    Property(*device, "M1_OCC_1", "UCPTstOccCmd")->SetElementValue(2, "OC_BYPASS");
    // The second group starts at k 10, after the empty ninth place of the first, so its element 7
    // is at k 17.
    Property(*device, "M1_OCC_1", "UCPTndOccCmd")->SetElementValue(7, "OC_STANDBY");
    // The last eight flags are all set on purpose: if they were parsed, the loop over sixteen
    // items below would find them.
    Property(*device, "M1_OCC_1", "UCPTmapInput")->SetValue("0 1 0 0 0 0 0 0 1 1 1 1 1 1 1 1");
    Property(*device, "M1_OCC_1", "UCPTswiTog")->SetValue("1 0 0 0 0 0 0 1");
    NvProperty(*device, "M1_OCC_1", 1, "UCPTdefltBhvOcc")->SetValue("OC_NO_FUNC");
    LoadDeviceModel(tavex::test::Model(), texts);

    const BlockRecord& sce = tavex::test::Model().Device.Modules[0].List(BlockListKind::SCE).at(0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(sce.Entries[k].Value, std::to_string(k + 1));
    const BlockRecord& occ = tavex::test::Model().Device.Modules[0].List(BlockListKind::OCC).at(0);
    EXPECT_EQ(occ.Entries[3].Value, "OC_BYPASS");
    EXPECT_EQ(occ.Entries[17].Value, "OC_STANDBY");

    const ValueTables& t = tavex::test::Model().Pairs;
    // OC_BYPASS gives 3, OC_STANDBY 4 and OC_NO_FUNC 5. Element 0 was not set and shows the code
    // of the generated value, 1.
    EXPECT_EQ(t.OccStOccCmd.Device(0, 0, 2), 3);
    EXPECT_EQ(t.OccStOccCmd.Device(0, 0, 0), 1);
    EXPECT_EQ(t.OccNdOccCmd.Device(0, 0, 7), 4);
    EXPECT_EQ(t.OccDefltBhvOcc.Device(0, 0), 5);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t.OccMapInput.Device(0, 0, i), i == 1) << "flags 9 to 16 are not parsed";
    // UCPTswiTog has eight flags, and setting the first and the last tests both ends of the range.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.OccSwiTog.Device(0, 0, i), i == 0 || i == 7);
}

TEST_F(ModelTest, SunblindReadersKeepAutomaticOnlyInTheOverrideCell) {
    // Digit 4 puts SBA blocks in slot 0 and digit 7 puts SBD blocks in slot 1; both modules carry
    // SBC blocks as well.
    auto device = Open("4700");
    for (const std::string block : {"M1_SBA_1", "M2_SBD_1"}) {
        Property(*device, block, "UCPTsafePos")->SetValue("SET_NUL 0.0 0.00");
        Property(*device, block, "UCPTpwrUpState")->SetValue("SET_STATE 100.0 -180.00");
        Property(*device, block, "UCPTsafeRstPos")->SetValue("ST_ON");
        Property(*device, block, "SCPTinvrtOut")->SetValue("ST_ON");
    }
    // Set for SBA alone, since the SBD layout has no such entry.
    Property(*device, "M1_SBA_1", "UCPTautoDrvTime")->SetValue("ST_OFF");
    for (const std::string block : {"M1_SBC_2", "M2_SBC_2"}) {
        // The same SET_NUL text goes to the visor, heat and override positions and to one scene.
        // The codes expected below must differ just for the override.
        Property(*device, block, "UCPTvisorPos")->SetValue("SET_NUL 0.0 0.00");
        Property(*device, block, "UCPTovrStpState")->SetValue("SET_NUL 0.0 0.00");
        Property(*device, block, "UCPTdevScene")->SetElementValue(2, "SET_STOP 0.0 0.00");
        Property(*device, block, "UCPTheatPos")->SetValue("SET_NUL 0.0 0.00");
        Property(*device, block, "UCPTdevScene")->SetElementValue(3, "SET_NUL 0.0 0.00");
    }
    LoadDeviceModel(tavex::test::Model(), texts);

    const ValueTables& t = tavex::test::Model().Pairs;
    for (const BlindItemsPair* safe : {&t.SbaSafePos, &t.SbdSafePos}) {
        // The slot follows from which pair the loop is at: SBA in slot 0, SBD in slot 1.
        const int s = safe == &t.SbaSafePos ? 0 : 1;
        // SET_NUL 0.0 0.00 ends as 5 here, not as 7, the code the override cell gives for the same
        // text.
        EXPECT_EQ(safe->Device(s, 0, 0), 5);
        EXPECT_EQ(safe->Device(s, 0, 1), 1);
        EXPECT_EQ(safe->Device(s, 0, 2), 1);
        // The second block was left alone, so its 0 shows that the ST_ON of the first block did
        // not spread.
        EXPECT_EQ(safe->Device(s, 1, 2), 0);
        EXPECT_EQ(safe->Current(s, 0, 0), 5);
    }
    for (const BlindCodePair* invert : {&t.SbaInvrtOut, &t.SbdInvrtOut}) {
        const int s = invert == &t.SbaInvrtOut ? 0 : 1;
        EXPECT_EQ(invert->Device(s, 0), 1);
        EXPECT_EQ(invert->Current(s, 0), 1);
        EXPECT_EQ(invert->Device(s, 1), 0);
    }
    EXPECT_EQ(t.SbaAutoDrvTime.Device(0, 0), 0);
    // The untouched second block has 1, so the 0 above comes from the ST_OFF set in this test and
    // not from an empty cell.
    EXPECT_EQ(t.SbaAutoDrvTime.Device(0, 1), 1);
    for (int s : {0, 1}) {
        // Item 0 is the visor position, item 1 the heat position and item 2 the override, each
        // from its own property.
        EXPECT_EQ(t.SbcVisorPos.Device(s, 1, 0), 5);
        EXPECT_EQ(t.SbcVisorPos.Device(s, 1, 2), 7);
        // SET_STOP in element 2 gives 2, while element 0 still has the generated value with code
        // 3.
        EXPECT_EQ(t.SbcDevScene.Device(s, 1, 2), 2);
        EXPECT_EQ(t.SbcDevScene.Device(s, 1, 0), 3);
        // Automatic is held as user defined everywhere but in the override cell.
        EXPECT_EQ(t.SbcVisorPos.Device(s, 1, 1), 5);
        EXPECT_EQ(t.SbcDevScene.Device(s, 1, 3), 5);
        EXPECT_EQ(t.SbcDevScene.Current(s, 1, 3), 5);
    }
    // The DC actuator takes its last two entries by position, the AC one by name.
    const BlockRecord& sbd = tavex::test::Model().Device.Modules[1].List(BlockListKind::SBD).at(0);
    // Nine head and seven tail entries put these two at k 16 and 17. Their names are checked
    // because the layout gives just "first" for them.
    EXPECT_EQ(sbd.Entries[16].Property->Name(), "SCPTmaxRcvTime");
    EXPECT_EQ(sbd.Entries[17].Property->Name(), "UCPTfbDelay");
    const BlockRecord& wet = tavex::test::Model().Device.Modules[0].List(BlockListKind::WET).at(0);
    EXPECT_EQ(wet.Entries[0].Property->Name(), "SCPTmaxRcvTime");
    // The weather block belongs to the SBA module alone, and the list of the SBD module stays
    // empty rather than missing.
    EXPECT_TRUE(tavex::test::Model().Device.Modules[1].List(BlockListKind::WET).empty());
}

TEST_F(ModelTest, LampAndDimmerReadersUseTheirOwnConverters) {
    // The digits give LMA in slot 0, LMD in slot 1, HEA in slot 2 and DIU in slot 3.
    auto device = Open("3569");
    // Lamp: no value choice; dimmers: "SET_STATE" is a value.
    Property(*device, "M1_LMA_1", "UCPTpwrUpState")->SetValue("SET_STATE 50.0 0.00");
    Property(*device, "M1_LMA_1", "UCPTovrStpState")->SetValue("SET_NUL 0.0 0.00");
    Property(*device, "M1_LMA_1", "UCPTlookUpTab")->SetValue("0 0 0 1 1 0");
    Property(*device, "M1_LMA_1", "UCPTdevScene")->SetElementValue(1, "SET_ON 0.0 0.00");
    Property(*device, "M2_LMD_1", "UCPTcomDnState")->SetValue("SET_ON 0.0 0.00");
    Property(*device, "M2_LMD_1", "UCPTovrStpState")->SetValue("SET_NUL 20.0 0.00");
    Property(*device, "M2_LMD_1", "UCPTlookUpTab")->SetValue("1 0 0 1 0 0");
    Property(*device, "M3_HEA_4", "UCPTpwrUpState")->SetValue("SET_STATE 50.0 0.00");
    Property(*device, "M4_DIU_2", "UCPTdevScene")->SetElementValue(4, "SET_ON 50.0 0.00");
    // Texts that tell the override converters from the others: the lamp's takes "SET_NUL" only with
    // value 0, the dimmers' takes "SET_OFF" only with rotation 0.
    Property(*device, "M1_LMA_2", "UCPTovrStpState")->SetValue("SET_NUL 20.0 0.00");
    Property(*device, "M3_HEA_1", "UCPTovrStpState")->SetValue("SET_OFF 0.0 1.00");
    // One block each, third for the lamp and second for HEA, so that the loop at the end can tell
    // the right cell from its neighbours.
    Property(*device, "M1_LMA_3", "SCPTinvrtOut")->SetValue("ST_ON");
    Property(*device, "M3_HEA_2", "SCPTinvrtOut")->SetValue("ST_ON");
    LoadDeviceModel(tavex::test::Model(), texts);

    const ValueTables& t = tavex::test::Model().Pairs;
    EXPECT_EQ(t.LmaPwrUpState.Device(0, 0, 0), 3);
    // For the lamp the value decides: SET_NUL 0.0 0.00 gives 3, and the same word with 20.0 in the
    // second block gives 4.
    EXPECT_EQ(t.LmaOvrStpState.Device(0, 0), 3);
    EXPECT_EQ(t.LmaLookUpTab.Device(0, 0), 1);
    // SET_ON 0.0 0.00 in element 1 gives 1; the untouched element 0 has 2, so the two scenes are
    // kept apart.
    EXPECT_EQ(t.LmaDevScene.Device(0, 0, 1), 1);
    EXPECT_EQ(t.LmaDevScene.Device(0, 0, 0), 2);
    // The SET_ON text was written to UCPTcomDnState, which is item 1 of this pair; item 0 belongs
    // to UCPTpwrUpState.
    EXPECT_EQ(t.LmdPwrUpState.Device(1, 0, 1), 1);
    EXPECT_EQ(t.LmdOvrStpState.Device(1, 0), 4);
    // One text feeds two pairs: 1 0 0 1 0 0 gives 6 for the table and 0 for the kind. The DALI
    // test has 0 0 0 1 1 0, which gives 1 and 1.
    EXPECT_EQ(t.LmdLookUpTab.Device(1, 0), 6);
    EXPECT_EQ(t.LmdLookUpKind.Device(1, 0), 0);
    EXPECT_EQ(t.HeaPwrUpState.Device(2, 3, 0), 3);
    EXPECT_EQ(t.HeaNvType.Device(2, 3), lns::sim::kSnvtSwitch);
    // Scene elements count from 0, so element 4 is the fifth and last filled scene.
    EXPECT_EQ(t.DiuDevScene.Device(3, 1, 4), 4);
    EXPECT_EQ(t.LmaOvrStpState.Device(0, 1), 4);
    EXPECT_EQ(t.HeaOvrStpState.Device(2, 0), 5);
    // Covers all four blocks, so a value written to the wrong block fails as well as a missing
    // one.
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(t.LmaInvrtOut.Device(0, b), b == 2 ? 1 : 0) << b;
        EXPECT_EQ(t.LmaInvrtOut.Current(0, b), b == 2 ? 1 : 0) << b;
        EXPECT_EQ(t.HeaInvrtOut.Device(2, b), b == 1 ? 1 : 0) << b;
    }

    const BlockRecord& lmd = tavex::test::Model().Device.Modules[1].List(BlockListKind::LMD).at(0);
    // Entries keep the device's text beside the code in the pair. LMD has UCPTcomDnState at k 8
    // and the override at k 1, unlike the lamp, where they are k 1 and k 6.
    EXPECT_EQ(lmd.Entries[8].Value, "SET_ON 0.0 0.00");
    EXPECT_EQ(lmd.Entries[1].Value, "SET_NUL 20.0 0.00");
    // Taken as the first property of the first network variable, so this pins which one the
    // position leads to.
    EXPECT_EQ(lmd.Entries[19].Property->Name(), "SCPTmaxRcvTime");
    const BlockRecord& hea = tavex::test::Model().Device.Modules[2].List(BlockListKind::HEA).at(3);
    EXPECT_EQ(hea.Entries[16].Property->Name(), "SCPTnvType");
    EXPECT_EQ(hea.Entries[17].Property->Name(), "UCPTfbDelay");
    EXPECT_EQ(hea.NvSnvtId, lns::sim::kSnvtSwitch);
}

TEST_F(ModelTest, DaliReaderTakesItsTypeFromTheFifthVariable) {
    auto device = Open("A000");
    Property(*device, "M1_LDA_2", "UCPTlookUpTab")->SetValue("0 0 0 1 1 0");
    LoadDeviceModel(tavex::test::Model(), texts);
    const BlockRecord& lda = tavex::test::Model().Device.Modules[0].List(BlockListKind::LDA).at(1);
    // LDA takes its type from variable 5, while the switch kinds and HEA use variable 1; reading
    // the wrong one would give another NvIndex.
    const auto nv5 = Object(*device, "M1_LDA_2")->NetworkVariables()->Item(5);
    EXPECT_EQ(lda.NvIndex, nv5->Index() + 1);
    // Thirteen entries and six scene places put the four variable entries at k 19 to 22, with
    // those of variable 5 last.
    EXPECT_EQ(lda.Entries[22].Property->Name(), "SCPTnvType");
    EXPECT_EQ(lda.Entries[21].Property->Name(), "SCPTmaxSendTime");
    EXPECT_EQ(tavex::test::Model().Pairs.LdaNvType.Device(0, 1), lns::sim::kSnvtSwitch);
    // The lamp test expects the same 1 for the same text, and here the kind pair gets its own 1
    // from it.
    EXPECT_EQ(tavex::test::Model().Pairs.LdaLookUpTab.Device(0, 1), 1);
    EXPECT_EQ(tavex::test::Model().Pairs.LdaLookUpKind.Device(0, 1), 1);
}

}  // namespace
}  // namespace tavex::model::test
