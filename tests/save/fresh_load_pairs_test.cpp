// After a save the value-table pairs hold what a fresh load of the device gives them.
#include <cstring>
#include <map>
#include <type_traits>

#include "save/save_device_model.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

// A text for each property that feeds a pair, chosen so that every pair gets a code other than its
// default and so that the converters tell themselves apart: the lamp's override takes "SET_NUL" only
// with value 0 (4, where the switch converter gives 3), the dimmers' takes "SET_OFF" only with
// rotation 0 (5, where the plain converter gives 4), and Automatic is held as user defined in every
// position cell but the controller's override cell.
const std::map<std::string, std::string> kTexts = {
    {"LMA/UCPTovrStpState", "SET_NUL 20.0 0.00"},
    {"SBC/UCPTovrStpState", "SET_NUL 0.0 0.00"},
    {"UCPTovrStpState", "SET_OFF 0.0 1.00"},
    {"UCPTpwrUpState", "SET_NUL 0.0 0.00"},
    {"UCPTcomDnState", "SET_ON 0.0 0.00"},
    {"UCPTlookUpTab", "0 0 0 1 1 0"},
    {"UCPTdevScene", "SET_NUL 0.0 0.00"},
    {"SCPTinvrtOut", "ST_ON"},
    {"UCPTsafePos", "SET_NUL 0.0 0.00"},
    {"UCPTsafeRstPos", "ST_ON"},
    {"UCPTautoDrvTime", "ST_OFF"},
    {"UCPTvisorPos", "SET_STOP 0.0 0.00"},
    {"UCPTheatPos", "SET_NUL 0.0 0.00"},
    {"UCPTstOccCmd", "OC_STANDBY"},
    {"UCPTndOccCmd", "OC_BYPASS"},
    {"UCPTdefltBhvOcc", "OC_NO_FUNC"},
    {"UCPTmapInput", "0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 1"},
    {"UCPTswiTog", "1 0 0 0 0 0 0 1"},
    {"UCPTinvrtIn", "ST_ON"},
};

// A command value that decodes to something other than the generated defaults.
const std::vector<std::uint8_t> kCommand{0x02, 0xC8, 0x23, 0x28};

std::string KindOf(const model::BlockRecord& block) {
    const std::string name = block.LonMarkObject->Name();
    return name.substr(3, 3);
}

// Every entry that feeds a pair changed, as the editors leave it.
void ChangeEveryPairedEntry() {
    for (model::ModuleRecord& module : tavex::test::Model().Device.Modules) {
        for (auto& list : module.Lists) {
            for (auto& block : list) {
                for (auto& entry : block.Entries) {
                    if (!entry.Property) continue;
                    if (!entry.DeviceRawValue.empty()) {
                        entry.RawValue = kCommand;
                    } else {
                        const std::string name = entry.Property->Name();
                        auto text = kTexts.find(KindOf(block) + "/" + name);
                        if (text == kTexts.end()) text = kTexts.find(name);
                        if (text == kTexts.end()) continue;
                        entry.Value = text->second;
                    }
                    entry.Changed = -1;
                    module.Unsaved = -1;
                }
            }
        }
    }
}

// The cells in which two pairs of one shape differ, on either side.
template <class Pair>
int Differences(const Pair& a, const Pair& b) {
    int cells = 0;
    for (int s = 0; s < Pair::kSlots; ++s)
        for (int block = 0; block < Pair::kBlocks; ++block)
            for (int item = 0; item < Pair::kItems; ++item)
                cells += (a.Current(s, block, item) != b.Current(s, block, item)) +
                         (a.Device(s, block, item) != b.Device(s, block, item));
    return cells;
}

class FreshLoadPairs : public SaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FreshLoadPairs, EqualThePairsAfterTheSave) {
    Load(GetParam());
    ChangeEveryPairedEntry();
    ASSERT_TRUE(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                language::LanguageTexts{tavex::test::Language()})
                    .NotWritten.empty());
    model::ValueTables saved = tavex::test::Model().Pairs;

    tavex::test::Model().Pairs.Clear();
    model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});
    model::ValueTables& loaded = tavex::test::Model().Pairs;

    int index = 0;
    saved.ForEachPair([&](auto& pair) {
        using Pair = std::remove_reference_t<decltype(pair)>;
        const auto offset = reinterpret_cast<const char*>(&pair) - reinterpret_cast<const char*>(&saved);
        const Pair& fresh = *reinterpret_cast<const Pair*>(reinterpret_cast<const char*>(&loaded) + offset);
        EXPECT_EQ(Differences(pair, fresh), 0) << "pair " << index;
        ++index;
    });
}

INSTANTIATE_TEST_SUITE_P(Devices, FreshLoadPairs, ::testing::Values("2345", "678A", "9300"));

// The codes the save leaves for the texts that tell the converters apart.
TEST_F(SaveTest, SaveRefreshesThePairsWithEachKindsConverter) {
    Load("3456");
    ChangeEveryPairedEntry();
    ASSERT_TRUE(SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                language::LanguageTexts{tavex::test::Language()})
                    .NotWritten.empty());
    const model::ValueTables& t = tavex::test::Model().Pairs;
    EXPECT_EQ(t.LmaOvrStpState.Device(0, 0), 4);
    EXPECT_EQ(t.LmdOvrStpState.Device(2, 1), 5);
    EXPECT_EQ(t.HeaOvrStpState.Current(3, 3), 5);
    EXPECT_EQ(t.SbcVisorPos.Device(1, 0, 1), 5);
    EXPECT_EQ(t.SbcVisorPos.Device(1, 0, 2), 7);
    EXPECT_EQ(t.SbcDevScene.Device(1, 1, 4), 5);
    EXPECT_EQ(t.SbaSafePos.Device(1, 0, 0), 5);
    EXPECT_EQ(t.SbaInvrtOut.Device(1, 1), 1);
    EXPECT_EQ(t.LmaInvrtOut.Device(0, 3), 1);
    EXPECT_EQ(t.HeaInvrtOut.Current(3, 0), 1);
}

}  // namespace
}  // namespace tavex::save::test
