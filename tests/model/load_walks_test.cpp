/*
 * Loads generated devices into the shared model and compares the records with the blocks their
 * four module digits imply. A test opens a device through the fixture, sets the variant flags
 * where the digits call for them, runs LoadDeviceModel and then reads the model and the scripted
 * UI. Generated blocks carry slot, kind and index in their names, which is how a record holding
 * the wrong block shows up. The load reads the flags, so they have to be set before it runs.
 */
#include <map>
#include <string>
#include <vector>

#include "model/load_device_model.h"
#include "model_fixture.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

// Position l here names Lists[l] of a module record, so the order must match that of the lists.
// The names have three letters, the length Counts cuts off as its key.
constexpr const char* kListNames[kBlockListCount] = {"SWI", "SCE", "OCC", "LMA", "SBA", "SBC", "WET",
                                                     "LMD", "HEA", "SBD", "SRC", "DIU", "LDA"};

// slots and captions are indexed by slot 0 to 3 without a size check, so a case needs four entries
// in both, with empty strings for slots without blocks.
struct WalkCase {
    std::string digits;
    std::vector<std::string> slots;  // per slot: "SWI 8, SCE 1, OCC 1"; lists not named hold nothing
    std::vector<std::string> captions;
    int weatherModule;  // -1: no weather block
};

// "SWI 8, SCE 1" -> {SWI: 8, SCE: 1}
std::map<std::string, int> Counts(const std::string& text) {
    // In "SWI 8, SCE 1" the first separator is at 5, giving the item "SWI 8" with its number from
    // position 4 on; the next item starts at 7. Empty text yields an empty map, so all lists are
    // expected empty.
    std::map<std::string, int> counts;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Behind the last item find returns npos, the largest size_t, so min falls back to the
        // text's length; pos then lands two past it and stops the loop.
        const std::size_t end = std::min(text.find(", ", pos), text.size());
        const std::string item = text.substr(pos, end - pos);
        counts[item.substr(0, 3)] = std::stoi(item.substr(4));
        pos = end + 2;
    }
    return counts;
}

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.digits;
}

class LoadWalks : public ModelTest, public ::testing::WithParamInterface<WalkCase> {};

// Every record holds the object the generator made for exactly that slot, kind and index, so no
// record takes a block of another module or one that an earlier record took.
TEST_P(LoadWalks, EachListHoldsExactlyItsModulesBlocks) {
    const WalkCase& c = GetParam();
    Open(c.digits);
    // Has to come before the load: the expected lists of 248A have six switches in the first slot
    // and those of 2233 no scene or occupancy blocks, as these flags state.
    SetDeviceVariantFlags(tavex::test::Model());
    tavex::test::Model().CurrentModule = 2;
    tavex::test::Model().CurrentBlock = 1;
    tavex::test::Model().CurrentBlockKind = block_kind::SBA;
    LoadDeviceModel(tavex::test::Model(), texts);

    const ModelState& m = tavex::test::Model();
    ASSERT_EQ(m.Device.Modules.size(), 4u);
    for (int s = 0; s < 4; ++s) {
        const ModuleRecord& module = m.Device.Modules[s];
        const auto expected = Counts(c.slots[s]);
        EXPECT_EQ(module.Caption, c.captions[s]);
        EXPECT_EQ(module.Unsaved, 0);
        for (int l = 0; l < kBlockListCount; ++l) {
            const auto& list = module.Lists[l];
            const auto it = expected.find(kListNames[l]);
            // A list the case does not name must be empty, so a block filed under the wrong kind
            // fails too. The assertion ends the test before names are compared against a wrong
            // count.
            ASSERT_EQ(static_cast<int>(list.size()), it == expected.end() ? 0 : it->second)
                << "slot " << s << " list " << kListNames[l];
            for (std::size_t j = 0; j < list.size(); ++j)
                EXPECT_EQ(list[j].LonMarkObject->Name(),
                          "M" + std::to_string(s + 1) + "_" + kListNames[l] + "_" + std::to_string(j + 1));
        }
    }
    EXPECT_EQ(m.WeatherBlockPresent, c.weatherModule >= 0);
    // weatherModule is a slot position from 0, so 2 in the 2345 case means the third module.
    if (c.weatherModule >= 0) {
        EXPECT_EQ(m.WeatherModule, c.weatherModule);
    }
    EXPECT_EQ(m.ModuleDigits, c.digits);
    EXPECT_EQ(m.ChangeCount, 0);
    // The load walks with its own positions: the selection stays on the block the window shows.
    EXPECT_EQ(m.CurrentModule, 2);
    EXPECT_EQ(m.CurrentBlock, 1);
    EXPECT_EQ(m.CurrentBlockKind, block_kind::SBA);
}

// Digit 0 is an empty slot, while B and 1 load as unknown modules; both leave all lists empty.
// Among slots with 4 or 7 only the first expects a WET block, as in 4704. The digits also form the
// test name, which GoogleTest requires to be unique, so no digits may appear twice.
INSTANTIATE_TEST_SUITE_P(
    ModuleDigits, LoadWalks,
    ::testing::Values(WalkCase{"2345",
                               {"SWI 8, SCE 1, OCC 1", "LMA 4", "SBA 2, SBC 2, WET 1", "LMD 2"},
                               {"QZ-BI8 [Mod. 1]", "QZ-SR4 [Mod. 2]", "QZ-JA2 [Mod. 3]", "QZ-AV2 [Mod. 4]"},
                               2},
                      WalkCase{"2233",
                               {"SWI 8", "SWI 8", "LMA 4", "LMA 4"},
                               {"QZ-BI8 [Mod. 1]", "QZ-BI8 [Mod. 2]", "QZ-SR4 [Mod. 3]", "QZ-SR4 [Mod. 4]"},
                               -1},
                      WalkCase{"248A",
                               {"SWI 6, SCE 1, OCC 1", "SBA 2, SBC 2, WET 1", "SRC 6, SCE 1, OCC 1", "LDA 2"},
                               {"QZ-BI8 [Mod. 1]", "QZ-JA2 [Mod. 2]", "QZ-RF16 [Mod. 3]", "QZ-DL2 [Mod. 4]"},
                               1},
                      WalkCase{"6789",
                               {"HEA 4", "SBD 2, SBC 2, WET 1", "SRC 8, SCE 1, OCC 1", "DIU 2"},
                               {"QZ-SS4 [Mod. 1]", "QZ-JD2 [Mod. 2]", "QZ-RF16 [Mod. 3]", "QZ-UD2 [Mod. 4]"},
                               1},
                      WalkCase{"0000",
                               {"", "", "", ""},
                               {"(no module) [Mod. 1]", "(no module) [Mod. 2]", "(no module) [Mod. 3]",
                                "(no module) [Mod. 4]"},
                               -1},
                      WalkCase{"B001",
                               {"", "", "", ""},
                               {"Unknown module [Mod. 1]", "(no module) [Mod. 2]", "(no module) [Mod. 3]",
                                "Unknown module [Mod. 4]"},
                               -1},
                      // Module types that fall from slot to slot: a later walk starts before the earlier
                      // module's blocks of the same type number and must pass over them.
                      WalkCase{"74A3",
                               {"SBD 2, SBC 2, WET 1", "SBA 2, SBC 2", "LDA 2", "LMA 4"},
                               {"QZ-JD2 [Mod. 1]", "QZ-JA2 [Mod. 2]", "QZ-DL2 [Mod. 3]", "QZ-SR4 [Mod. 4]"},
                               0},
                      WalkCase{
                          "4704",
                          {"SBA 2, SBC 2, WET 1", "SBD 2, SBC 2", "", "SBA 2, SBC 2"},
                          {"QZ-JA2 [Mod. 1]", "QZ-JD2 [Mod. 2]", "(no module) [Mod. 3]", "QZ-JA2 [Mod. 4]"},
                          0}),
    [](const auto& info) { return "Digits" + info.param.digits; });

TEST_F(ModelTest, VariantFlagsFollowTheModuleDigitsExactly) {
    struct Case {
        std::string digits;
        bool noScene, sixSwitches;
    };
    // 2234 differs from 2233 in the last digit and must set nothing, so a match on the leading
    // digits alone would fail. The scene and occupancy flags share one column because they are
    // expected to agree.
    const Case cases[] = {
        {"2233", true, false}, {"248A", false, true}, {"2234", false, false}, {"2345", false, false}};
    int n = 0;
    for (const Case& c : cases) {
        Open(c.digits, "Room " + std::to_string(++n));
        SetDeviceVariantFlags(tavex::test::Model());
        EXPECT_EQ(tavex::test::Model().NoSceneBlock, c.noScene) << c.digits;
        EXPECT_EQ(tavex::test::Model().NoOccupancyBlock, c.noScene) << c.digits;
        EXPECT_EQ(tavex::test::Model().SixSwitchBlocks, c.sixSwitches) << c.digits;
    }
}

// The read command loads without setting the flags: they stay as the device command set them.
TEST_F(ModelTest, LoadConsultsTheFlagsItIsGiven) {
    Open("2345");
    // For 2345 the flag computed from the digits is false and the first slot holds eight switches.
    // Set by hand, it must bring the count to six, which shows that the load goes by the flag.
    tavex::test::Model().SixSwitchBlocks = true;
    LoadDeviceModel(tavex::test::Model(), texts);
    EXPECT_EQ(tavex::test::Model().Device.Modules[0].List(BlockListKind::SWI).size(), 6u);
}

class FourSwitchWalks : public ModelTest, public ::testing::WithParamInterface<std::string> {};

// Whatever the number of binary-input modules, every record holds an object of its own module: the
// first four switches of type 23200, the next four of type 23201, then the module's scene and
// occupancy block.
TEST_P(FourSwitchWalks, EachRecordHoldsItsOwnModulesObject) {
    const std::string digits = GetParam();
    lns::sim::DeviceOptions options;
    options.templateName = "FF222010[1]";
    Open(digits, "Room", options);
    LoadDeviceModel(tavex::test::Model(), texts);

    const ModelState& m = tavex::test::Model();
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const ModuleRecord& module = m.Device.Modules[s];
        const std::string prefix = "M" + std::to_string(s + 1) + "_";
        if (digits[s] != '2') {
            EXPECT_EQ(module.Caption, "(no module) [Mod. " + std::to_string(s + 1) + "]");
            EXPECT_TRUE(module.List(BlockListKind::SWI).empty());
            continue;
        }
        ASSERT_EQ(module.List(BlockListKind::SWI).size(), 8u);
        // Indexes run on across the two types: position 3 is "SWI_4" of the first type, position 4
        // is "SWI_5" of the second. Checking name and type together catches a second group read
        // from the first type again.
        for (int j = 0; j < 8; ++j) {
            const BlockRecord& r = module.List(BlockListKind::SWI)[j];
            EXPECT_EQ(r.LonMarkObject->Name(), prefix + "SWI_" + std::to_string(j + 1));
            EXPECT_EQ(r.LonMarkObject->Type(),
                      j < 4 ? block_type_number::kSwitch : block_type_number::kSwitchSecond);
            EXPECT_GE(r.NvHubCount, 1);
        }
        ASSERT_EQ(module.List(BlockListKind::SCE).size(), 1u);
        EXPECT_EQ(module.List(BlockListKind::SCE)[0].LonMarkObject->Name(), prefix + "SCE_1");
        ASSERT_EQ(module.List(BlockListKind::OCC).size(), 1u);
        EXPECT_EQ(module.List(BlockListKind::OCC)[0].LonMarkObject->Name(), prefix + "OCC_1");
    }
    EXPECT_FALSE(m.WeatherBlockPresent);
    EXPECT_EQ(m.ChangeCount, 0);
}

// One to four modules in a row, then two sets that start with an empty slot. In 0202 the first
// module sits in slot 1 and its blocks are named "M2_", so counting modules instead of slots gives
// wrong names.
INSTANTIATE_TEST_SUITE_P(BinaryInputModules, FourSwitchWalks,
                         ::testing::Values("2000", "2200", "2220", "2222", "0202", "0222"),
                         [](const auto& info) { return "Digits" + info.param; });

TEST_F(ModelTest, FourSwitchTemplateReadsOnlyBinaryInputModules) {
    lns::sim::DeviceOptions options;
    options.templateName = "FF222010";
    Open("2300", "Room", options);
    LoadDeviceModel(tavex::test::Model(), texts);
    EXPECT_EQ(tavex::test::Model().Device.Modules[1].Caption, "Unknown module [Mod. 2]");
    EXPECT_TRUE(tavex::test::Model().Device.Modules[1].List(BlockListKind::LMA).empty());
    // An unrecognised module, so that nothing looks in the slot for the blocks of a relay module.
    EXPECT_EQ(tavex::test::Model().Device.Modules[1].ModuleType, module_type::kUnknown);
    EXPECT_EQ(tavex::test::Model().Device.Modules[0].ModuleType, module_type::kBinaryInput);
    EXPECT_EQ(tavex::test::Model().Device.Modules[2].ModuleType, module_type::kNone);
}

// Steps: node object, device object, each block, each slot without a known module; step k shows k-1.
TEST_F(ModelTest, ProgressCountsEveryStepAgainstTheObjectCount) {
    // One module with four blocks and three empty slots make 2 + 4 + 3 = 9 steps, and the last one
    // before Close shows 8. The value passed with Show is 7, so it is not the number of steps.
    Open("0300");
    LoadDeviceModel(tavex::test::Model(), texts);
    const auto& events = home.Ui().progress;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, ui::ScriptedUiServices::ProgressEvent::Show);
    EXPECT_EQ(events.front().value, 2 + 4 + 1);
    EXPECT_EQ(events.front().text, "KRB_TAVEX - Reading data from LNS");
    EXPECT_EQ(events.back().kind, ui::ScriptedUiServices::ProgressEvent::Close);
    EXPECT_EQ(tavex::test::Model().ReloadProgressCount, 2 + 4 + 3);
    EXPECT_EQ(events[events.size() - 2].value, 2 + 4 + 3 - 1);
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(ModelTest, ProgressNamesArrayElementsCountedFromZero) {
    Open("2000");
    LoadDeviceModel(tavex::test::Model(), texts);
    auto shown = [&](const std::string& text) {
        for (const auto& e : home.Ui().progress)
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shown("UCPTmapToScene (0)"));
    EXPECT_TRUE(shown("UCPTmapToScene (4)"));
    // With element 4 found above, this fixes the end of the array: indexes 0 to 4 and no further.
    EXPECT_FALSE(shown("UCPTmapToScene (5)"));
    EXPECT_TRUE(shown("UCPTndOccCmd (7)"));
    EXPECT_TRUE(shown("M1_OCC_1"));
}

TEST_F(ModelTest, MainWindowTakesNoInputWhileTheLoadRuns) {
    Open("2000");
    auto view = std::make_shared<CountingView>();
    tavex::test::Model().CountView = view;
    LoadDeviceModel(tavex::test::Model(), texts);
    EXPECT_EQ(view->shown, std::vector<std::int32_t>{0});
    // The count has to appear while input is still blocked; the depth of 0 below shows that the
    // load released the block again.
    EXPECT_TRUE(view->busyWhenShown);
    EXPECT_EQ(home.Ui().busyDepth, 0);
}

}  // namespace
}  // namespace tavex::model::test
