/*
 * Checks the two functions that deal with a device's state on a simulated network.
 * CheckDeviceOnline decides from the system, the device, the state text in the model and, for a
 * device that is soft offline, the user's answer, and it leaves the device's state alone.
 * SetDeviceState writes a new state, waits after a finished switch and asks or reports when the
 * write fails. Failures come from faults placed on the device's path, and answers are scripted
 * before the call.
 */
#include <optional>
#include <string>

#include "model/device_state.h"
#include "model_fixture.h"
#include "support/program_states.h"

namespace tavex::model::test {
namespace {

using ui::Answer;

// The defaults describe a device that passes, so a row names only what it changes and that field
// alone explains the result.
struct OnlineCase {
    std::string name;
    int systemState = 4, mgmtMode = 0, deviceState = lns::device_state::kConfiguredOnline;
    std::string stateText = "Configured/Online", neuronId = "";
    bool commissioned = true;
    std::optional<Answer> answer = std::nullopt;  // the soft-offline question, when it is asked
    bool expected = true;
};

// GoogleTest finds this by its name and prints the row's name in messages instead of the raw bytes
// of the struct.
void PrintTo(const OnlineCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckOnline : public ModelTest, public ::testing::WithParamInterface<OnlineCase> {};

TEST_P(CheckOnline, DecidesFromSystemDeviceAndUser) {
    const OnlineCase& c = GetParam();
    lns::sim::DeviceOptions options;
    options.state = c.deviceState;
    options.commissioned = c.commissioned;
    options.neuronId = c.neuronId;
    auto device = Open("2000", "Room 7", options);
    system->SetState(c.systemState);
    system->SetMgmtMode(c.mgmtMode);
    // The text is kept in the model apart from the device's own state, so the two can disagree, as
    // the StateUnknown row needs.
    tavex::test::Model().DeviceStateText = c.stateText;
    if (c.answer) home.Ui().answers.push_back(*c.answer);

    EXPECT_EQ(CheckDeviceOnline(tavex::test::Model(), *device, texts), c.expected);
    // Without a scripted answer no box may appear, so a refusal for another reason has to come
    // without a question.
    ASSERT_EQ(home.Ui().shown.size(), c.answer ? 1u : 0u);
    if (c.answer) {
        const auto& box = home.Ui().shown[0];
        EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(box.icon, ui::Icon::Question);
        EXPECT_NE(box.text.find("Room 7"), std::string::npos);
        EXPECT_NE(box.title.find("'Room 7'"), std::string::npos);
    }
    // A Yes only lets the caller go on; the check itself does not switch the device online.
    EXPECT_EQ(device->State(), c.deviceState);
}

// Device state 12 with the default text leads to the question, and the answer is the result. The
// same state with the text ? gives false without asking, so the unknown text is decided before the
// question.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOnline,
    ::testing::Values(
        OnlineCase{.name = "Online"},
        OnlineCase{.name = "SoftOfflineYes", .deviceState = 12, .answer = Answer::Yes},
        OnlineCase{.name = "SoftOfflineNo", .deviceState = 12, .answer = Answer::No, .expected = false},
        OnlineCase{.name = "ConfiguredOffline", .deviceState = 6, .expected = false},
        OnlineCase{.name = "StateUnknown", .deviceState = 12, .stateText = "?", .expected = false},
        OnlineCase{.name = "OffNetManagement", .mgmtMode = 1, .expected = false},
        OnlineCase{.name = "SystemNotRunning", .systemState = 2, .expected = false},
        OnlineCase{.name = "NoNeuronId", .neuronId = "000000000000", .expected = false},
        OnlineCase{.name = "NotCommissioned", .commissioned = false, .expected = false}),
    [](const auto& info) { return info.param.name; });

class SetState : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        device = Open("2000", "Room 7");
    }
    // The next writes of this device's state fail with the given error number, as often as times
    // says; writes after that succeed.
    void FailStateWrites(std::uint32_t number, int times) {
        server->AddFault({lns::FaultOperation::StateWrite, device->Path(), number, times});
    }
    std::shared_ptr<lns::AppDevice> device;
};

TEST_F(SetState, SwitchesAndWaits) {
    EXPECT_TRUE(SetDeviceState(tavex::test::Model(), *device, "SOFTOFFLINE", texts));
    EXPECT_EQ(device->State(), lns::device_state::kSoftOffline);
    // The waits add up over the calls: 500 ms after the first switch, 1000 ms after the second.
    EXPECT_EQ(home.Ui().waitedMs, 500);
    EXPECT_TRUE(SetDeviceState(tavex::test::Model(), *device, "ONLINE", texts));
    EXPECT_EQ(device->State(), lns::device_state::kConfiguredOnline);
    EXPECT_EQ(home.Ui().waitedMs, 1000);
}

TEST_F(SetState, UnknownTargetWritesNothingButWaits) {
    // The device is moved away from online first, so a write of that state would be noticed. The
    // target in small letters is not recognised, as the comparison heeds case.
    device->SetState(lns::device_state::kSoftOffline);
    EXPECT_TRUE(SetDeviceState(tavex::test::Model(), *device, "online", texts));
    EXPECT_EQ(device->State(), lns::device_state::kSoftOffline);
    EXPECT_EQ(home.Ui().waitedMs, 500);
}

// Whatever the high word, a low word of 1026 means the device could not be reached.
TEST_F(SetState, UnreachableDeviceRetriesUntilTheWriteSucceeds) {
    // The first two writes fail and each is answered with Retry; the third succeeds. With 1026,
    // which is hex 402, the number is 0x12340402, so only a comparison of the low word recognises
    // it.
    FailStateWrites(0x12340000u | lns::err::kDeviceNotReachable, 2);
    home.Ui().answers = {Answer::Retry, Answer::Retry};
    EXPECT_TRUE(SetDeviceState(tavex::test::Model(), *device, "SOFTOFFLINE", texts));
    EXPECT_EQ(device->State(), lns::device_state::kSoftOffline);
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    const auto& box = home.Ui().shown[0];
    EXPECT_EQ(box.buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(box.defaultButton, Answer::Cancel);
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_NE(box.text.find("Room 7"), std::string::npos);
    EXPECT_NE(
        box.text.find("Hinweis: Wenn Sie Abbrechen wählen, wird der Status auf ConfiguredOffline gestellt."),
        std::string::npos);
    // Only the successful write is followed by the wait; the two failed tries add nothing.
    EXPECT_EQ(home.Ui().waitedMs, 500);
}

TEST_F(SetState, CancelLeavesTheDeviceConfiguredOffline) {
    // One fault is enough: it hits the requested switch, and the write that then sets the device
    // to configured offline goes through.
    FailStateWrites(lns::MakeLnsErrorNumber(lns::err::kDeviceNotReachable), 1);
    home.Ui().answers = {Answer::Cancel};
    EXPECT_FALSE(SetDeviceState(tavex::test::Model(), *device, "SOFTOFFLINE", texts));
    EXPECT_EQ(device->State(), lns::device_state::kConfiguredOffline);
    // A cancelled switch returns without waiting, although a state was written.
    EXPECT_EQ(home.Ui().waitedMs, 0);
}

TEST_F(SetState, OtherErrorIsShownWithItsNumber) {
    const std::uint32_t number = lns::MakeLnsErrorNumber(lns::err::kDatabase);
    FailStateWrites(number, 1);
    home.Ui().answers = {Answer::Ok};
    EXPECT_FALSE(SetDeviceState(tavex::test::Model(), *device, "ONLINE", texts));
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    const auto& box = home.Ui().shown[0];
    EXPECT_EQ(box.buttons, ui::Buttons::Ok);
    EXPECT_NE(box.text.find("could not be switched to Confg./Online"), std::string::npos);
    // The number is shown as a signed 32-bit value, so one with its top bit set appears with a
    // minus sign.
    EXPECT_NE(box.text.find(std::to_string(static_cast<std::int32_t>(number))), std::string::npos);
    // The searched ending is 37 characters long, so a match at size minus 37 means that the title
    // ends with it.
    EXPECT_EQ(box.title.find("' - device state could not be changed"), box.title.size() - 37);
    EXPECT_EQ(device->State(), lns::device_state::kConfiguredOnline);
}

}  // namespace
}  // namespace tavex::model::test
