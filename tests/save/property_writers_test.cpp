/*
 * Calls WriteParameter and WriteRawParameter directly on entries of a loaded device, then looks at
 * the indicator that both advance. Each property test runs twice, GetParam() choosing at load
 * between data points and the classic path. A test marks an entry changed, may plant a server
 * fault on its property's path, makes the call and compares the returned status, the entry's
 * Changed and device side, and the value LNS holds. Recording starts only after the entry is
 * prepared, so it holds just the writer's own operations.
 */
#include "save/property_writers.h"
#include "platform/lns/lns.h"
#include "save/write_indicator.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

// Comes back unchanged in the result's ErrorNumber and means Failed, in contrast to the
// type-change refusal code, which means Refused.
constexpr std::uint32_t kOtherError = lns::MakeLnsErrorNumber(4711);

// A relay module in slot 0 (LMA block 0: k2 "UCPTonDelay", k7 on "UCPTdevScene" elements 1 to 5) and a
// binary input module in slot 1 (SWI block 0: k1 to k10 command values).
class PropertyWriters : public SaveTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        // The tests pass the model's UseDataPoints to the writers but expect by GetParam(), so the
        // two must agree after this load.
        Load("3200", {}, GetParam());
    }
    static std::string PathOf(const model::CpEntry& entry) { return entry.Property->Path(); }
    // The fault is tied to the property's path and takes no element index, so for a scene entry it
    // concerns the array property as a whole.
    void Fail(lns::FaultOperation op, const model::CpEntry& entry) {
        server->AddFault({op, PathOf(entry), kOtherError, -1});
    }
};

TEST_P(PropertyWriters, WrittenValueIsReadBackAndNoLongerChanged) {
    model::CpEntry& delay = Change(0, BlockListKind::LMA, 0, 2, "12.5");
    model::CpEntry& scene = Change(0, BlockListKind::LMA, 0, 9, "SET_ON 0.0 0.00");

    EXPECT_EQ(WriteParameter(tavex::test::Save(), delay, 0, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Written);
    // Writer indexes start at 1 for array elements, and 0 means a plain property. Entry k9 is
    // element 3 of "UCPTdevScene", which ElementValue, counting from 0, reads as element 2.
    EXPECT_EQ(WriteParameter(tavex::test::Save(), scene, 3, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Written);

    EXPECT_EQ(delay.Property->Value(), "12.5");
    EXPECT_EQ(scene.Property->ElementValue(2), "SET_ON 0.0 0.00");
    // The neighbouring element keeps its old text: writing one element must not disturb the rest
    // of the array.
    EXPECT_EQ(scene.Property->ElementValue(1), "SET_NO_FUNC 0.0 0.00");
    for (const model::CpEntry* e : {&delay, &scene}) {
        EXPECT_EQ(e->Changed, 0);
        EXPECT_EQ(e->DeviceValue, e->Value);
    }
}

// Whatever step fails, nothing looks written that LNS does not hold: the entry keeps the user's
// value, stays changed, and its device side is what LNS still has.
TEST_P(PropertyWriters, FailedWriteLeavesEntryChangedWithLnsValue) {
    struct Case {
        int k;
        int index;
        lns::FaultOperation op;
    };
    const Case cases[] = {{2, 0, lns::FaultOperation::Write},
                          {9, 3, lns::FaultOperation::Write},
                          {2, 0, lns::FaultOperation::DataPoint},
                          {9, 3, lns::FaultOperation::DataPoint}};
    for (const Case& c : cases) {
        // Data-point faults apply only to runs that use data points, so a classic run covers two
        // cases and a data-point run all four.
        if (c.op == lns::FaultOperation::DataPoint && !GetParam()) continue;
        // Cases 1 and 3 share one property. Without clearing, the Write fault of the first could
        // make the third fail for the wrong reason.
        server->ClearFaults();
        model::CpEntry& entry = Change(0, BlockListKind::LMA, 0, c.k, c.k == 2 ? "7" : "SET_ON 0.0 0.00");
        // Taken before the call, so it is the value that the failed write has to leave in
        // DeviceValue.
        const std::string inLns =
            c.index == 0 ? entry.Property->Value() : entry.Property->ElementValue(c.index - 1);
        Fail(c.op, entry);

        const WriteResult result =
            WriteParameter(tavex::test::Save(), entry, c.index, tavex::test::Model().UseDataPoints);

        EXPECT_EQ(result.Status, WriteStatus::Failed) << c.k;
        EXPECT_EQ(result.ErrorNumber, kOtherError);
        EXPECT_EQ(entry.Changed, -1);
        // Guards the next check: if the new value equalled the one in LNS, a wrongly updated
        // DeviceValue would go unnoticed.
        EXPECT_NE(entry.Value, inLns);
        EXPECT_EQ(entry.DeviceValue, inLns);
    }
    EXPECT_TRUE(home.Ui().shown.empty()) << "the save reports failures, not the writer";
}

TEST_P(PropertyWriters, RefusedValueIsTold) {
    model::CpEntry& entry = Change(0, BlockListKind::LMA, 0, 2, "1");
    // The bits ORed in must not hide the refusal code; the writer still has to answer Refused.
    server->AddFault({lns::FaultOperation::Write, entry.Property->Path(),
                      lns::MakeLnsErrorNumber(lns::err::kTypeChangeRefused) | 0x00120000u, -1});
    EXPECT_EQ(WriteParameter(tavex::test::Save(), entry, 0, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Refused);
    EXPECT_EQ(entry.Changed, -1);
}

TEST_P(PropertyWriters, IndexOutsideTheArrayFails) {
    model::CpEntry& entry = Change(0, BlockListKind::LMA, 0, 7, "SET_ON 0.0 0.00");
    // One index below the range and two past the end. 0 is not among them because it addresses a
    // plain property.
    for (int index : {-1, 7, 100}) {
        EXPECT_EQ(
            WriteParameter(tavex::test::Save(), entry, index, tavex::test::Model().UseDataPoints).Status,
            WriteStatus::Failed)
            << index;
        EXPECT_EQ(entry.Changed, -1);
    }
}

// Changed alone decides whether to write. A Value that differs from the device's is not enough,
// yet the call still counts one blink and pumps messages once.
TEST_P(PropertyWriters, UnchangedEntryIsNotWrittenButBlinksAndLetsMessagesRun) {
    model::CpEntry& entry = Entry(0, BlockListKind::LMA, 0, 2);
    entry.Value = "99";  // typed, but not marked changed
    server->StartRecording();
    const int pumps = home.Ui().pumps;

    EXPECT_EQ(WriteParameter(tavex::test::Save(), entry, 0, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Unchanged);

    EXPECT_TRUE(server->Recorded().empty());
    EXPECT_EQ(entry.Value, "99");
    EXPECT_EQ(home.Ui().pumps, pumps + 1);
    EXPECT_EQ(tavex::test::Save().BlinkCount, 1);
}

TEST_P(PropertyWriters, RawCommandWrittenAndReadBack) {
    model::CpEntry& entry = ChangeRaw(1, BlockListKind::SWI, 0, 3, {0x05, 0x64, 0x00, 0x00});
    server->StartRecording();

    EXPECT_EQ(WriteRawParameter(tavex::test::Save(), entry, 0, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Written);

    ASSERT_EQ(server->Recorded().size(), 1u);
    EXPECT_EQ(server->Recorded()[0].member, GetParam() ? "DataPoint.RawValue" : "RawValue");
    EXPECT_EQ(entry.Property->RawValue(), (std::vector<std::uint8_t>{0x05, 0x64, 0x00, 0x00}));
    EXPECT_EQ(entry.DeviceRawValue, entry.RawValue);
    EXPECT_EQ(entry.Changed, 0);
}

TEST_P(PropertyWriters, FailedRawWriteKeepsDeviceBytes) {
    model::CpEntry& entry = ChangeRaw(1, BlockListKind::SWI, 0, 3, {0x05, 0x64, 0x00, 0x00});
    const auto before = entry.Property->RawValue();
    server->AddFault({lns::FaultOperation::RawWrite, entry.Property->Path(), kOtherError, -1});

    EXPECT_EQ(WriteRawParameter(tavex::test::Save(), entry, 0, tavex::test::Model().UseDataPoints).Status,
              WriteStatus::Failed);
    EXPECT_EQ(entry.Changed, -1);
    EXPECT_EQ(entry.DeviceRawValue, before);

    // No fault is planted for this entry: two bytes, where k3 above takes four, are enough to make
    // the write fail.
    model::CpEntry& shortEntry = ChangeRaw(1, BlockListKind::SWI, 0, 4, {0x01, 0x02});
    EXPECT_EQ(
        WriteRawParameter(tavex::test::Save(), shortEntry, 0, tavex::test::Model().UseDataPoints).Status,
        WriteStatus::Failed);
    EXPECT_EQ(shortEntry.Changed, -1);
}

INSTANTIATE_TEST_SUITE_P(Paths, PropertyWriters, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DataPoints" : "Classic"; });

class WriteIndicator : public SaveTest {};

// The colour changes on calls 1, 4, 7 ... of the process, counted across saves.
TEST_F(WriteIndicator, BlinksOnEveryThirdWrite) {
    ShowWriteIndicator(tavex::test::Save(), "ON");
    // A default entry has no property assigned, so the unchanged path must blink without reaching
    // for one.
    model::CpEntry unchanged;
    for (int i = 0; i < 4; ++i)
        WriteParameter(tavex::test::Save(), unchanged, 0, tavex::test::Model().UseDataPoints);
    ShowWriteIndicator(tavex::test::Save(), "OFF");
    ShowWriteIndicator(tavex::test::Save(), "ON");
    for (int i = 0; i < 3; ++i)
        WriteRawParameter(tavex::test::Save(), unchanged, 0, tavex::test::Model().UseDataPoints);

    using C = IndicatorColour;
    // ON fills yellow, call 1 red, call 4 yellow, the second ON yellow again and call 7 red; OFF
    // adds no fill. Restarting the count at the second ON would give the same fills, so the
    // BlinkCount check below is what shows that it ran on.
    EXPECT_EQ(view->indicatorFills, (std::vector<C>{C::Yellow, C::Red, C::Yellow, C::Yellow, C::Red}));
    EXPECT_EQ(tavex::test::Save().BlinkCount, 1);
}

// Modes are compared with their case: "off" leaves the indicator visible and "on" leaves it
// hidden.
TEST_F(WriteIndicator, OnlyExactModesSwitchIt) {
    ShowWriteIndicator(tavex::test::Save(), "ON");
    ShowWriteIndicator(tavex::test::Save(), "off");
    EXPECT_TRUE(view->indicatorVisible);
    ShowWriteIndicator(tavex::test::Save(), "OFF");
    ShowWriteIndicator(tavex::test::Save(), "on");
    EXPECT_FALSE(view->indicatorVisible);
}

}  // namespace
}  // namespace tavex::save::test
