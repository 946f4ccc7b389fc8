/*
 * Checks how an edited entry is compared with its device value and how the edit is then counted. A
 * plain test runs SameAsDevice over a table of text pairs. The fixture tests send edits through
 * StoreWorkingValue and TrackDifference, then read back the entry's Changed flag, the model's
 * ChangeCount, the modules' Unsaved flags and the counts handed to the view. The fixture tests
 * work on one shared model, so it is rebuilt before each of them and emptied afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/change_count.h"
#include "model/editing_protocol.h"
#include "model/model_state.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

// Keeps the announced counts in order, so a test sees how often the view was told and not just the
// last number.
struct CountLog : ChangeCountView {
    void ShowChangeCount(std::int32_t count) override { counts.push_back(count); }
    std::vector<std::int32_t> counts;
};

// Four empty module slots with one LMA block each; the selection points elsewhere on purpose.
class EditingProtocol : public ::testing::Test {
  protected:
    void SetUp() override {
        // The model is shared with other tests, so leftovers such as ChangeCount must go before
        // the expected counts can start from 0.
        tavex::test::Model() = ModelState{};
        tavex::test::Model().Device.Modules.resize(4);
        for (ModuleRecord& module : tavex::test::Model().Device.Modules)
            module.List(BlockListKind::LMA).push_back(BlockRecord::ForKind(BlockListKind::LMA));
        tavex::test::Model().CurrentModule = 3;
        log = std::make_shared<CountLog>();
        tavex::test::Model().CountView = log;
    }
    void TearDown() override {
        tavex::test::Model().CountView = nullptr;
        tavex::test::Model() = ModelState{};
    }
    // Returns a reference into the model, valid as long as the vectors on the way to it are not
    // resized; at() throws on a wrong index.
    static CpEntry& Entry(int slot, int k) {
        return tavex::test::Model().Device.Modules.at(slot).List(BlockListKind::LMA).at(0).Entries.at(k);
    }
    std::shared_ptr<CountLog> log;
};

TEST(EditingProtocolCompare, ComparesAsTheFieldSays) {
    struct Case {
        const char* value;
        const char* device;
        CompareAs compare;
        bool same;
    };
    // The halves under Whole fit rounding to the even number: 2.5 becomes 2 and matches, 3.5
    // becomes 4 and does not match 3. Number takes a comma as decimal sign and lets a difference
    // of 0.000000001 pass, while abc matches abc but not ABC.
    const Case cases[] = {
        {"5", "5", CompareAs::Text, true},
        {"5.0", "5", CompareAs::Text, false},
        {"5.0", "5", CompareAs::Number, true},
        {"5,0", "5.0", CompareAs::Number, true},
        {"0.1", "0.10", CompareAs::Number, true},
        {"abc", "ABC", CompareAs::Number, false},
        {"2.5", "2", CompareAs::Whole, true},
        {"3.5", "3", CompareAs::Whole, false},
        {"", "", CompareAs::Whole, true},
        {"x", "1", CompareAs::Whole, false},
        {"SET_NUL 0,0 0,00", "SET_NUL 0.0 0.00", CompareAs::Setting, true},
        {"SET_NUL 0,0 0,00", "SET_NUL 0.0 0.00", CompareAs::Text, false},
        {"SET_STATE 50,0 0,00", "SET_STATE 50.5 0.00", CompareAs::Setting, false},
        {"2", "2.1", CompareAs::Number, false},
        {"abc", "abc", CompareAs::Number, true},
        {"2", "x", CompareAs::Number, false},
        {"0.1", "0.100000001", CompareAs::Number, true},
        {"On", "ON", CompareAs::Text, false},
    };
    for (const Case& c : cases) {
        CpEntry entry;
        entry.Value = c.value;
        entry.DeviceValue = c.device;
        EXPECT_EQ(SameAsDevice(entry, c.compare), c.same) << c.value << " / " << c.device;
    }
}

// A value that leaves the device's and comes back counts once and back; the module the edited block
// lives in is marked unsaved, whatever the selection says.
TEST_F(EditingProtocol, StoreComparesFlipsAndCountsForTheEditedBlock) {
    CpEntry& entry = Entry(1, 2);
    entry.Value = entry.DeviceValue = "5";
    EXPECT_TRUE(StoreWorkingValue(tavex::test::Model(), entry, "7", CompareAs::Text, 1));
    EXPECT_TRUE(StoreWorkingValue(tavex::test::Model(), entry, "8", CompareAs::Text, 1));  // still one change
    EXPECT_EQ(entry.Changed, -1);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    // -1 is the set state of these flags and 0 the cleared one. The last argument of the stores
    // chose slot 1.
    EXPECT_EQ(tavex::test::Model().Device.Modules[1].Unsaved, -1);
    EXPECT_EQ(tavex::test::Model().Device.Modules[3].Unsaved, 0);

    EXPECT_FALSE(StoreWorkingValue(tavex::test::Model(), entry, "5", CompareAs::Text, 1));
    EXPECT_EQ(entry.Changed, 0);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    EXPECT_EQ(tavex::test::Model().Device.Modules[1].Unsaved, -1);  // stays unsaved until a save
    // Three stores give two notifications: going from 7 to 8 flips nothing, so no count is shown
    // for it.
    EXPECT_EQ(log->counts, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(EditingProtocol, DeviceLevelEditsMarkNoModule) {
    CpEntry& entry = tavex::test::Model().Device.MaxRndmDly;
    // Slot -1 stands for no module.
    EXPECT_TRUE(TrackDifference(tavex::test::Model(), entry, true, -1));
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    for (const ModuleRecord& module : tavex::test::Model().Device.Modules) EXPECT_EQ(module.Unsaved, 0);
    EXPECT_FALSE(TrackDifference(tavex::test::Model(), entry, false, -1));
    EXPECT_FALSE(TrackDifference(tavex::test::Model(), entry, false, -1));  // no flip, no count
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    EXPECT_EQ(log->counts, (std::vector<std::int32_t>{1, 0}));
}

}  // namespace
}  // namespace tavex::model::test
