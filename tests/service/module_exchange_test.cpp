/*
 * Runs SendModuleChange against a simulated device and checks the requests sent, the service
 * state, the device panel and the message boxes. A complete exchange sends 20:00, 24:A5, 25:A500,
 * 25:A501, the write 25:A502 with four order bytes, and 27:A5. Faults come from Fail, which the
 * simulated module acts on, or from a responder put in front of it. Both have to be in place
 * before the call, as do the queued answers for message boxes. The last two tests check the
 * firmware info box and the mouse gesture without sending a message.
 */
#include "service/module_exchange.h"
#include "support/program_states.h"

#include "language/language_state.h"
#include "language/message_texts.h"
#include "model/model_state.h"
#include "service/message_fields.h"
#include "service/module_detection.h"

#include "service/procedure_guard.h"
#include "service/service_menu.h"
#include "service_fixture.h"

namespace tavex::service::test {
namespace {

using Kind = lns::sim::BaseModuleFaultKind;
using Requests = std::vector<std::string>;

// The detected row as the device panel shows it: caption and colour of positions 0 to 3 and of the
// base module; a label never written is empty on button face.
using Row = std::vector<std::pair<std::string, LabelColour>>;
Row DetectedRow(const RecordingPanel& panel) {
    Row row;
    for (int i = 9; i <= 13; ++i) {
        const auto caption = panel.captions.find(i);
        const auto colour = panel.colours.find(i);
        row.emplace_back(caption == panel.captions.end() ? "" : caption->second,
                         colour == panel.colours.end() ? LabelColour::ButtonFace : colour->second);
    }
    return row;
}

class ModuleExchange : public ServiceTest {
  protected:
    void SetUp() override {
        // The base SetUp creates the server, so it has to run before the recording starts; it also
        // opens the device, and states written by that are left out of StateWrites.
        ServiceTest::SetUp();
        server->StartRecording();
    }
    // The device states written, in order.
    std::vector<std::string> StateWrites() const {
        std::vector<std::string> states;
        for (const auto& w : server->Recorded())
            if (w.member == "State") states.push_back(w.value);
        return states;
    }
};

TEST_F(ModuleExchange, WritesTheOrderRestartsTheDeviceAndRefreshesThePanel) {
    struct Case {
        const char* order;
        const char* sent;  // the order bytes of the write request
        const char* kept;  // the caller's variable afterwards
        const char* moduleOrder;
        bool mismatch;
    } cases[] = {
        {"0123", "FFFFFFFF", "FFFF", "FFFF", false},
        {"1023", "01000203", "1023", "1023", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        responder->requests.clear();
        server->ClearRecorded();
        home.Ui().shown.clear();
        AnswerOk();
        std::string order = c.order;
        // The order is passed by reference and rewritten: 0123, in which nothing moves, goes out
        // as FFFFFFFF and comes back as FFFF, while 1023 goes out as one byte per digit, 01000203,
        // and stays 1023.
        ASSERT_TRUE(SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order));
        EXPECT_EQ(order, c.kept);
        EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "25:A500", "25:A501",
                                                 std::string("25:A502") + c.sent, "27:A5"}));
        EXPECT_EQ(tavex::test::Service().ModuleOrder, c.moduleOrder);
        EXPECT_EQ(tavex::test::Service().PluggedModules, "2345");
        EXPECT_TRUE(home.Ui().shown.empty());
        EXPECT_EQ(StateWrites(), (std::vector<std::string>{"12", "4"}));
        EXPECT_EQ(home.Ui().waitedMs >= 800, true);
        EXPECT_EQ(panel->captions[13], "tavex LON QZ-CPU");
    }
    // The order is kept with the device: a detection reads it back.
    EXPECT_EQ(lns::sim::ReadBaseModule(*device).OrderBytes, "01000203");
    EXPECT_EQ(panel->colours[13], LabelColour::Amber);
}

TEST_F(ModuleExchange, AnEchoThatDiffersIsReportedAndKept) {
    // The device keeps its delivered order and echoes it.
    Fail(Kind::WrongEcho, 0x25);
    AnswerOk();
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].text,
              "(modTausch) Module switch not successful (tx: 01000203 / rx: FFFFFFFF)");
    // The state takes over what the device echoed, FFFFFFFF shortened to FFFF, and not the order
    // that was asked for.
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "FFFF");
}

TEST_F(ModuleExchange, MismatchAgainstAnExplicitDeliveryEcho) {
    // A device that echoes 00 01 02 03 after being sent 01 00 02 03.
    class Echo0123 : public lns::MessageResponder {
      public:
        explicit Echo0123(std::shared_ptr<lns::MessageResponder> inner) : inner_(std::move(inner)) {}
        lns::Message Respond(const std::shared_ptr<lns::AppDevice>& d, const lns::Message& r) override {
            // Only the write request has six bytes, A5 02 and the four order bytes; the other 0x25
            // requests have two and pass through. The inner responder never sees the write. The
            // reply repeats A5 ahead of its four order bytes, and the reported rx text leaves that
            // byte out.
            if (r.Code() == 0x25 && r.Data().size() == 6) return lns::Message(0x25, {0xA5, 0, 1, 2, 3});
            return inner_->Respond(d, r);
        }

      private:
        std::shared_ptr<lns::MessageResponder> inner_;
    };
    server->SetMessageResponder(std::make_shared<Echo0123>(responder));
    AnswerOk();
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].text,
              "(modTausch) Module switch not successful (tx: 01000203 / rx: 00010203)");
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "0123");
    EXPECT_EQ(panel->colours[13], LabelColour::ButtonFace);
}

TEST_F(ModuleExchange, RepliesThatCannotBeReadAreReportedAndKeepTheLastOrder) {
    struct Case {
        const char* name;
        Kind fault;
        int onCode;
        const char* message;
    } cases[] = {
        {"write echo is the random byte alone", Kind::Short, 0x25,
         "(modTausch) No data while module identification "},
        {"write echo without data", Kind::NoData, 0x25, "(modTausch) No data while module identification "},
    };
    tavex::test::Service().ModuleOrder = "FFFF";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fail(c.fault, c.onCode);
        // The panel below is overwritten in place, since the service state points to this very
        // object; a new pointer would leave the procedure writing to the old panel.
        home.Ui().shown.clear();
        *panel = RecordingPanel{};
        AnswerOk();
        std::string order = "1023";
        SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
        EXPECT_TRUE(ShownContains(c.message));
        EXPECT_EQ(tavex::test::Service().ModuleOrder, "FFFF");
        // Nothing read, and no module known from before: the row shows nothing.
        EXPECT_EQ(DetectedRow(*panel), Row(5, {"", LabelColour::ButtonFace}));
    }
}

// Fails the k-th explicit message: with an error other than "not reachable", or with a reply that
// carries the request's code and no data.
class FailKth : public lns::MessageResponder {
  public:
    enum class How { Error, NoData };
    FailKth(std::shared_ptr<lns::MessageResponder> inner, int k, How how)
        : inner_(std::move(inner)), k_(k), how_(how) {}
    lns::Message Respond(const std::shared_ptr<lns::AppDevice>& d, const lns::Message& r) override {
        // Counts messages from 1, including those passed on, and fails a single one; later
        // messages reach the device again, so a follow-up read can succeed.
        if (++calls_ != k_) return inner_->Respond(d, r);
        // In both ways of failing the inner responder is not asked, so a failed write leaves the
        // device's order unchanged.
        if (how_ == How::NoData) return lns::Message(r.Code(), {});
        throw lns::LnsError(lns::MakeLnsErrorNumber(4000), "failed on purpose");
    }

  private:
    std::shared_ptr<lns::MessageResponder> inner_;
    int k_;
    How how_;
    int calls_ = 0;
};

// Sends 0123 to a device that holds 3210 and fails one message per round, in two ways at eight
// places. Whichever message is hit, three things must agree afterwards: the order in the service
// state, the order the simulated device holds and the row on the panel. It does not matter whether
// the write itself went through.
TEST_F(ModuleExchange, AFailedMessageNeverLeavesTheShownOrderApartFromTheDevice) {
    ServiceState& service = tavex::test::Service();
    for (const auto how : {FailKth::How::Error, FailKth::How::NoData}) {
        // An undisturbed exchange has six messages, as the first test lists them; a run of that
        // length meets no failure with k at 7 or 8.
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(std::string(how == FailKth::How::Error ? "error" : "no data") + " on message " +
                         std::to_string(k));
            // The device holds the reverse order, and the panel shows it as the opening's detection did.
            SetModule("2345", "03020100");
            server->SetMessageResponder(responder);
            *panel = RecordingPanel{};
            ReadModuleInfo(service, tavex::test::Model(), texts);
            ASSERT_EQ(service.ModuleOrder, "3210");
            home.Ui().shown.clear();

            // A new FailKth in each round starts its count after the detection above, so k refers
            // to messages of the exchange alone.
            server->SetMessageResponder(std::make_shared<FailKth>(responder, k, how));
            AnswerOk();
            std::string order = "0123";
            SendModuleChange(service, tavex::test::Model(), texts, order);
            EXPECT_FALSE(ProcedureGuard::Running(service));
            // Reads the simulated module directly and not by a message, so this check neither adds
            // to the count nor meets the fault.
            const std::string held = OrderFromBytes(lns::sim::ReadBaseModule(*device).OrderBytes);
            EXPECT_EQ(service.ModuleOrder, held);
            for (const auto& text : Shown())
                EXPECT_EQ(text.find("cannot be read"), std::string::npos) << text;

            // What the panel shows is what a detection of the device shows now.
            const Row shown = DetectedRow(*panel);
            // The comparison needs a responder without failures and an empty panel of its own, so
            // that labels left by the exchange cannot pass for detected ones; the first panel is
            // put back for the next round.
            server->SetMessageResponder(responder);
            auto detected = std::make_shared<RecordingPanel>();
            service.Panel = detected;
            ReadModuleInfo(service, tavex::test::Model(), texts);
            service.Panel = panel;
            EXPECT_EQ(shown, DetectedRow(*detected));
        }
    }
}

TEST_F(ModuleExchange, WithoutKnownModulesTheRowIsClearedAfterTheWrite) {
    // Nothing read from this device yet; the panel still shows another reading.
    for (int i = 9; i <= 13; ++i) {
        // Left-over values make the clearing visible: without them DetectedRow would give five
        // empty entries even if the procedure wrote nothing.
        panel->captions[i] = "old";
        panel->colours[i] = LabelColour::Red;
    }
    // Limited to one 0x25 message, so the later ones of the same exchange are answered normally
    // and only one message box appears.
    Fail(Kind::NoData, 0x25, 1);
    AnswerOk();
    std::string order = "0123";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    EXPECT_EQ(lns::sim::ReadBaseModule(*device).OrderBytes, "FFFFFFFF");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"(modTausch) No data while module identification "}));
    EXPECT_EQ(DetectedRow(*panel), Row(5, {"", LabelColour::ButtonFace}));
}

TEST_F(ModuleExchange, AnOrderThatNamesNoPositionIsNotSent) {
    // Refused are an empty order, one of three digits, the digit 4, a blank and an F among digits.
    // The call returns false and leaves the caller's string alone.
    for (const char* bad : {"", "102", "1024", "10 3", "F123"}) {
        std::string order = bad;
        EXPECT_FALSE(SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order)) << bad;
        EXPECT_EQ(order, bad);
    }
    EXPECT_TRUE(responder->requests.empty());
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(ModuleExchange, ABootOnlyDeviceGetsOnlyTheClose) {
    auto state = lns::sim::ReadBaseModule(*device);
    state.BootOnly = true;
    lns::sim::WriteBaseModule(*device, state);
    AnswerOk();
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    // No 0x25 request goes out, so the order stays FFFFFFFF, but the close 27:A5 is still sent.
    EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "27:A5"}));
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "00");
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].title, "Device 'Room'");
    EXPECT_EQ(lns::sim::ReadBaseModule(*device).OrderBytes, "FFFFFFFF");
}

TEST_F(ModuleExchange, ADeviceNotOnlineSkipsTheStateCycle) {
    device->SetState(lns::device_state::kConfiguredOffline);
    // Cleared after SetState, so that the state set by the test itself cannot count as one written
    // by the exchange.
    server->ClearRecorded();
    AnswerOk();
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    EXPECT_TRUE(StateWrites().empty());
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "1023");
}

TEST_F(ModuleExchange, AnUnreachableDeviceEndsAfterFourOpenings) {
    Fail(Kind::Unreachable);
    AnswerOk();
    // Written beforehand, because reading a missing key through operator[] would also give an
    // empty caption and prove nothing.
    panel->captions[9] = "old";
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    // The opening is tried four times; no close follows, and a single box reports the failure.
    EXPECT_EQ(responder->requests, (Requests{"20:00", "20:00", "20:00", "20:00"}));
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].title, "Device'Room' - Communication error");
    EXPECT_EQ(panel->captions[9], "");
    EXPECT_TRUE(StateWrites().empty());
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
}

TEST_F(ModuleExchange, TheGuardHoldsForTheWholeExchange) {
    bool runningDuringCycle = false;
    class Watch : public lns::MessageResponder {
      public:
        Watch(std::shared_ptr<lns::MessageResponder> inner, const model::MessageTexts& texts, bool& seen)
            : inner_(std::move(inner)), texts_(texts), seen_(seen) {}
        lns::Message Respond(const std::shared_ptr<lns::AppDevice>& d, const lns::Message& r) override {
            // The nested call runs only while the guard is held and must be refused before it
            // sends anything; if it were accepted, its messages would come back into this method
            // and nest without end.
            seen_ = ProcedureGuard::Running(tavex::test::Service()) &&
                    !SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts_, dummy_);
            return inner_->Respond(d, r);
        }

      private:
        std::shared_ptr<lns::MessageResponder> inner_;
        const model::MessageTexts& texts_;
        bool& seen_;
        std::string dummy_ = "0123";
    };
    server->SetMessageResponder(std::make_shared<Watch>(responder, texts, runningDuringCycle));
    AnswerOk();
    std::string order = "1023";
    SendModuleChange(tavex::test::Service(), tavex::test::Model(), texts, order);
    EXPECT_TRUE(runningDuringCycle);
    EXPECT_EQ(responder->Count("20:"), 1);
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
}

TEST_F(ModuleExchange, FirmwareInfoShowsTheVersionsLastRead) {
    struct Case {
        const char* main;
        const char* boot;
        ui::Icon icon;
        const char* text;
    } cases[] = {
        {"12", "03", ui::Icon::Information,
         "Device 'Room': \r\n\r\n          Internal software version: \r\n\r\nFirmware (main):  V1.2\r\n\r\n"
         "Firmware (boot):  V0.3\r\n\r\n"},
        {"00", "13", ui::Icon::Critical,
         "Device 'Room': Internal software version: \r\n\r\nFirmware (main):  V0.0\r\n\r\nFirmware (boot):  "
         "V1.3\r\n\r\nFirmware download has to be done rsp. finished."},
        {"", "", ui::Icon::Information,
         "Device 'Room': \r\n\r\n          Internal software version: \r\n\r\nFirmware (main):  V.\r\n\r\n"
         "Firmware (boot):  V.\r\n\r\n"},
    };
    // Each version is two characters shown with a dot between them: 12 becomes V1.2, and an empty
    // version leaves only the V and the dot. The case with main version 00 expects the critical
    // icon and the request to download.
    for (const auto& c : cases) {
        tavex::test::Service().MainFirmwareVersion = c.main;
        tavex::test::Service().BootFirmwareVersion = c.boot;
        const auto box = FirmwareInfoBox(tavex::test::Service(), texts, "Room");
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, "Room - Firmware info");
    }
}

// The first two arguments must be true and the last two false; one further key is enough to refuse
// the gesture.
TEST(ServiceGesture, OnlyTheRightButtonWithCtrlAlone) {
    EXPECT_TRUE(IsServiceGesture(true, true, false, false));
    EXPECT_FALSE(IsServiceGesture(true, true, true, false));
    EXPECT_FALSE(IsServiceGesture(true, true, false, true));
    EXPECT_FALSE(IsServiceGesture(true, false, false, false));
    EXPECT_FALSE(IsServiceGesture(false, true, false, false));
}

}  // namespace
}  // namespace tavex::service::test
