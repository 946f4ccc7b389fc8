/*
 * Checks what is left of the model when a load breaks off, and what a later load keeps of an
 * earlier one. The tests open a simulated device, plant a fault on the server or a bad program id,
 * run LoadDeviceModel and look at the shared model, the change count view and the window state. A
 * failing property read must end the load with the platform's error and an empty model, while a
 * failing data point read costs just its own entry. The last test moves the fault through the load
 * one read at a time.
 */
#include <string>

#include "model/load_device_model.h"
#include "model_fixture.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

constexpr std::uint32_t kReadFailure = lns::MakeLnsErrorNumber(4321);

// Looks at both sides of the value pairs; comparing Current with Device alone would let equal
// leftovers of an earlier device pass.
bool AllPairsZero() {
    bool zero = true;
    tavex::test::Model().Pairs.ForEachPair([&](auto& pair) {
        using Pair = std::decay_t<decltype(pair)>;
        using T = std::decay_t<decltype(pair.Current(0, 0))>;
        for (int s = 0; s < Pair::kSlots; ++s)
            for (int b = 0; b < Pair::kBlocks; ++b)
                for (int i = 0; i < Pair::kItems; ++i)
                    zero = zero && pair.Current(s, b, i) == T{} && pair.Device(s, b, i) == T{};
    });
    return zero;
}

TEST_F(ModelTest, FailedReadEndsTheLoadWithThePlatformErrorAndAnEmptyModel) {
    Open("2345", "First");
    // A complete load comes first, so that the failed one has real contents to clear; on a fresh
    // model the checks below would pass without any clearing.
    LoadDeviceModel(tavex::test::Model(), texts);
    tavex::test::Model().ChangeCount = 7;
    auto view = std::make_shared<CountingView>();
    tavex::test::Model().CountView = view;

    auto device = Open("2345", "Second");
    // The fault sits in the third module, so the load has already read parts of the device when it
    // stops.
    server->AddFault(
        {lns::FaultOperation::Read, Property(*device, "M3_SBA_2", "UCPTupDrvTime")->Path(), kReadFailure});
    try {
        LoadDeviceModel(tavex::test::Model(), texts);
        // Reached just when no exception came; FAIL records the failure and leaves the test.
        FAIL() << "the load went on";
    } catch (const lns::LnsError& e) {
        EXPECT_EQ(e.Number(), kReadFailure);
    }

    const ModelState& m = tavex::test::Model();
    EXPECT_TRUE(m.Device.Modules.empty());
    EXPECT_EQ(m.Device.NodeObject.LonMarkObject, nullptr);
    EXPECT_EQ(m.Device.DeviceObject, nullptr);
    EXPECT_EQ(m.Device.MapToScene[0].Property, nullptr);
    EXPECT_FALSE(m.WeatherBlockPresent);
    EXPECT_EQ(m.ChangeCount, 0);
    // Exactly one notification: the view is told about the reset from 7 to 0 once.
    EXPECT_EQ(view->shown, std::vector<std::int32_t>{0});
    EXPECT_TRUE(AllPairsZero());
    EXPECT_FALSE(home.Ui().progressOpen);
    // Depth 0 means that each busy state entered by the load was left again, also on the way out
    // through the exception.
    EXPECT_EQ(home.Ui().busyDepth, 0);
}

TEST_F(ModelTest, MissingPropertyEndsTheLoad) {
    Open("5000");
    server->AddFault({lns::FaultOperation::Read, "", kReadFailure});
    EXPECT_THROW(LoadDeviceModel(tavex::test::Model(), texts), lns::LnsError);
    EXPECT_TRUE(tavex::test::Model().Device.Modules.empty());
}

TEST_F(ModelTest, ModuleDigitThatIsNotHexadecimalEndsTheLoad) {
    Open("0000");
    // The X stands where a hexadecimal module digit is expected.
    tavex::test::Model().CurrentAppDevice->DeviceTemplate()->SetProgramId("9FFB7220X0860400");
    // The type of the exception is left open here, unlike in the read failures above.
    EXPECT_ANY_THROW(LoadDeviceModel(tavex::test::Model(), texts));
    EXPECT_TRUE(tavex::test::Model().Device.Modules.empty());
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(ModelTest, FailedDataPointReadLeavesTheEntryEmptyAndTheLoadGoesOn) {
    auto device = Open("2000");
    tavex::test::Model().UseDataPoints = true;
    server->AddFault({lns::FaultOperation::DataPoint, Property(*device, "M1_SWI_3", "UCPTshrtPshTm")->Path(),
                      kReadFailure});
    // The next entry after the failing one gets a value of its own, so finding 3.5 later proves
    // that reading went on.
    Property(*device, "M1_SWI_3", "UCPTlongPshTm")->SetValue("3.5");
    ASSERT_NO_THROW(LoadDeviceModel(tavex::test::Model(), texts));

    // Blocks count from 0 in the model, so M1_SWI_3 is at 2. Its k 11 is UCPTshrtPshTm, the
    // failing one, and k 12 is UCPTlongPshTm.
    const BlockRecord& r = tavex::test::Model().Device.Modules[0].List(BlockListKind::SWI).at(2);
    EXPECT_EQ(r.Entries[11].DeviceValue, "");
    EXPECT_EQ(r.Entries[11].Value, "");
    EXPECT_EQ(r.Entries[11].Changed, 0);
    // The link to the property survives the failed read; just the values stay empty.
    EXPECT_NE(r.Entries[11].Property, nullptr);
    EXPECT_EQ(r.Entries[12].Value, "3.5");
    EXPECT_EQ(tavex::test::Model().Device.Modules[0].List(BlockListKind::SWI).size(), 8u);
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(ModelTest, SecondDeviceKeepsNothingOfTheFirst) {
    auto first = Open("2345", "First");
    Property(*first, "M1_SWI_1", "UCPTstPshCmd")->SetRawValue({0x02, 0xC8, 0x23, 0x28});
    SetDeviceVariantFlags(tavex::test::Model());
    LoadDeviceModel(tavex::test::Model(), texts);
    // These two asserts make sure the first device left a pair value and a weather block behind;
    // otherwise the zero checks at the end would prove nothing.
    ASSERT_EQ(tavex::test::Model().Pairs.SwiStPshCmd.Device(0, 0), 3);
    ASSERT_TRUE(tavex::test::Model().WeatherBlockPresent);

    auto second = Open("3000", "Second");
    SetDeviceVariantFlags(tavex::test::Model());
    LoadDeviceModel(tavex::test::Model(), texts);

    const ModelState& m = tavex::test::Model();
    // The closing slash keeps a device whose name merely begins with the same letters from
    // matching.
    const std::string prefix = second->Path() + "/";
    int records = 0;
    for (const ModuleRecord& module : m.Device.Modules)
        for (const auto& list : module.Lists)
            for (const BlockRecord& r : list) {
                ++records;
                // rfind from position 0 tests for a prefix: it gives 0 on a match and npos
                // otherwise.
                EXPECT_EQ(r.LonMarkObject->Path().rfind(prefix, 0), 0u) << r.LonMarkObject->Path();
            }
    // Digit 3 yields one module with four LMA blocks, and the zeros add no block records.
    EXPECT_EQ(records, 4);
    EXPECT_EQ(m.Device.DeviceObject->Path().rfind(prefix, 0), 0u);
    EXPECT_EQ(m.Pairs.SwiStPshCmd.Device(0, 0), 0);
    EXPECT_EQ(m.Pairs.SwiStPshCmd.Current(0, 0), 0);
    EXPECT_FALSE(m.WeatherBlockPresent);
    EXPECT_EQ(m.WeatherModule, 0);
}

}  // namespace
}  // namespace tavex::model::test

namespace tavex::model::test {
namespace {

// The platform fails at the 1st, 2nd, ... k-th read of a load (the fault moved one call on per run
// until the load gets through): every failed run ends with the platform's error and an empty model,
// counted 0 and shown 0, no progress window and the window taking input again; the run that gets
// through has read everything.
TEST_F(ModelTest, AReadFailingAtAnyPointLeavesAClearErrorAndNothingHalfRead) {
    auto device = Open("3456", "Loop");
    SetDeviceVariantFlags(tavex::test::Model());
    LoadDeviceModel(tavex::test::Model(), texts);
    // The size of an undisturbed load, compared with the run that gets through at the end.
    const std::size_t fullModules = tavex::test::Model().Device.Modules.size();
    auto view = std::make_shared<CountingView>();
    tavex::test::Model().CountView = view;

    int k = 0;
    // k is the number of reads let through before the one that fails. A caught error goes on to
    // the next k, and a load that returns normally reaches the break.
    for (;; ++k) {
        SCOPED_TRACE("read " + std::to_string(k + 1) + " fails");
        // Bounds the loop in case the load fails on each run.
        ASSERT_LT(k, 2000) << "the load never got through";
        tavex::test::Model().ChangeCount = 3;  // what an earlier model left counted
        view->shown.clear();
        // Without this the faults of earlier rounds would stay on the server next to the new one.
        server->ClearFaults();
        server->AddFault({lns::FaultOperation::Read, device->Path(), kReadFailure, 1, k});
        try {
            LoadDeviceModel(tavex::test::Model(), texts);
        } catch (const lns::LnsError& e) {
            EXPECT_EQ(e.Number(), kReadFailure);
            const ModelState& m = tavex::test::Model();
            EXPECT_TRUE(m.Device.Modules.empty());
            EXPECT_EQ(m.Device.DeviceObject, nullptr);
            EXPECT_EQ(m.Device.MapToScene[0].Property, nullptr);
            EXPECT_EQ(m.ChangeCount, 0);
            EXPECT_EQ(view->shown, std::vector<std::int32_t>{0});
            EXPECT_TRUE(AllPairsZero());
            EXPECT_FALSE(home.Ui().progressOpen);
            EXPECT_EQ(home.Ui().busyDepth, 0);
            // Stops at the first k that breaks a check, so the trace names that read and the same
            // failure is not repeated for later ones.
            if (::testing::Test::HasFailure()) return;
            continue;
        }
        break;
    }
    // Guards against a fault that hardly matches anything, which would let the loop end early and
    // prove little.
    EXPECT_GT(k, 10) << "the fault met only a few reads";
    EXPECT_EQ(tavex::test::Model().Device.Modules.size(), fullModules);
    // The count was set to 3 before this run too, so a successful load also resets it.
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    EXPECT_FALSE(home.Ui().progressOpen);
}

}  // namespace
}  // namespace tavex::model::test
