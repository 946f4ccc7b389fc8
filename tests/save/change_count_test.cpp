#include "model/change_count.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

class ChangeCounter : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        Load("3400");
    }
    // The editing protocol: flip the flag, then tell the counter.
    static void Flip(model::CpEntry& entry, bool changed) {
        const std::int16_t flag = changed ? -1 : 0;
        if (entry.Changed == flag) return;
        entry.Changed = flag;
        model::UpdateChangeCount(tavex::test::Model(), changed ? 0 : -1);
    }
};

TEST_F(ChangeCounter, CountsEntriesNotKeystrokes) {
    model::ModelState& m = tavex::test::Model();
    m.CurrentModule = 1;
    model::CpEntry& a = Entry(1, BlockListKind::SBA, 0, 1);
    model::CpEntry& b = Entry(1, BlockListKind::SBC, 1, 2);
    Flip(a, true);
    model::UpdateChangeCount(tavex::test::Model(), 0);  // a second report of the same change
    Flip(b, true);
    EXPECT_EQ(m.ChangeCount, 2);
    EXPECT_EQ(Module(1).Unsaved, -1);

    Flip(a, false);
    Flip(b, false);
    model::UpdateChangeCount(tavex::test::Model(), -1);  // one report too many
    EXPECT_EQ(m.ChangeCount, 0);
    EXPECT_EQ(view->counts, (std::vector<std::int32_t>{1, 1, 2, 1, 0, 0}));
    EXPECT_EQ(Module(1).Unsaved, -1) << "the module stays to be visited by the next save";
}

// Device-level values and a CurrentModule outside the slots mark no module.
TEST_F(ChangeCounter, ModuleFlagOnlyForASlot) {
    model::ModelState& m = tavex::test::Model();
    for (int current : {-1, 4, 99}) {
        m.CurrentModule = current;
        Flip(m.Device.MapToScene[current == -1 ? 0 : 1], true);
    }
    EXPECT_EQ(m.ChangeCount, 2);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Module(s).Unsaved, 0);
}

}  // namespace
}  // namespace tavex::save::test
