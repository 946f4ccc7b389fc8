/*
 * Checks how one configuration property is read into a CpEntry, as text by either path and as raw
 * bytes. The test parameter chooses between data points and the classic read. Entries start with
 * Changed at -1 and often with old texts, so that what a read overwrites and what it leaves can be
 * seen.
 */
#include "model/read_parameter.h"
#include "model_fixture.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

class ReadParameterTest : public ModelTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        // The base has to run first: Open needs the network it sets up.
        ModelTest::SetUp();
        device = Open("2000");
        tavex::test::Model().UseDataPoints = GetParam();
    }
    std::shared_ptr<lns::AppDevice> device;
};

TEST_P(ReadParameterTest, ElementsAreCountedFromOne) {
    auto scenes = Property(*device, "M1_SCE_1", "UCPTinToScn");
    // The LNS elements count from 0 and get "100" to "107", so element 3 of ReadParameter is
    // position 2, "102".
    for (int e = 0; e < 8; ++e) scenes->SetElementValue(e, std::to_string(100 + e));
    CpEntry entry;
    entry.Property = scenes;
    entry.Changed = -1;
    ReadParameter(entry, 3, GetParam());
    EXPECT_EQ(entry.DeviceValue, "102");
    EXPECT_EQ(entry.Value, "102");
    EXPECT_EQ(entry.Changed, 0);

    entry.Property = Property(*device, "M1_SCE_1", "UCPTlrnDly");
    // Element 0 stands for the property's whole value.
    ReadParameter(entry, 0, GetParam());
    EXPECT_EQ(entry.Value, entry.Property->Value());
}

// Without data points the platform's error ends the read and the entry keeps what it held; through
// data points the failure is silent and the old text stays.
TEST_P(ReadParameterTest, FailedReadKeepsTheEntrysText) {
    auto property = Property(*device, "M1_SCE_1", "UCPTlrnDly");
    server->AddFault({GetParam() ? lns::FaultOperation::DataPoint : lns::FaultOperation::Read,
                      property->Path(), lns::MakeLnsErrorNumber(4321)});
    CpEntry entry;
    entry.Property = property;
    entry.DeviceValue = "old";
    entry.Value = "edited";
    entry.Changed = -1;
    // The failed data point read still copies DeviceValue over Value, so the edit gives way to
    // "old" and Changed is cleared.
    if (GetParam()) {
        ReadParameter(entry, 0, GetParam());
        EXPECT_EQ(entry.Value, "old");
        EXPECT_EQ(entry.Changed, 0);
    } else {
        EXPECT_THROW(ReadParameter(entry, 0, GetParam()), lns::LnsError);
        EXPECT_EQ(entry.Value, "edited");
        EXPECT_EQ(entry.Changed, -1);
    }
    EXPECT_EQ(entry.DeviceValue, "old");
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadParameterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DataPoints" : "Classic"; });

TEST_F(ModelTest, RawReadTakesTheBytesAndLeavesDeviceValue) {
    auto device = Open("2000");
    auto command = Property(*device, "M1_SWI_1", "UCPTstPshCmd");
    command->SetRawValue({0x05, 0x64, 0x00, 0x00});
    CpEntry entry;
    entry.Property = command;
    entry.DeviceValue = "kept";
    // Six old bytes against four new ones: the vector must shrink with RawLength and keep no stale
    // tail.
    entry.RawValue = {1, 2, 3, 4, 5, 6};
    entry.Changed = -1;
    ReadRawParameter(entry);
    const std::vector<std::uint8_t> bytes{0x05, 0x64, 0x00, 0x00};
    EXPECT_EQ(entry.RawLength, 4);
    EXPECT_EQ(entry.RawValue, bytes);
    EXPECT_EQ(entry.DeviceRawValue, bytes);
    EXPECT_EQ(entry.Value, command->Value());
    EXPECT_EQ(entry.DeviceValue, "kept");
    EXPECT_EQ(entry.Changed, 0);
}

}  // namespace
}  // namespace tavex::model::test
