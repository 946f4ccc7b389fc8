/*
 * Runs the module detection against a simulated base module and compares the requests sent, the
 * boxes shown and the panel filled. A normal run opens the channel with 20, asks for the firmware
 * with 24 and for the modules with 25, and closes with 27. The random byte of the opening reply,
 * here A5, leads the data of the later requests. The service state outlives a single call, so the
 * loops reset what they compare, and ProcedureGuard keeps a second detection from starting during
 * a run.
 */
#include "service/module_detection.h"
#include "support/program_states.h"

#include "service/exchange_message.h"
#include "service/procedure_guard.h"
#include "service_fixture.h"

namespace tavex::service::test {
namespace {

using Kind = lns::sim::BaseModuleFaultKind;
using Requests = std::vector<std::string>;

class ModuleDetection : public ServiceTest {};

// Labels 9 to 12 stand for the four module places and 13 for the base module. The codes 2345 are
// read digit by digit, so 2 gives the BI8 caption at label 9 and 5 the AV2 caption at label 12.
TEST_F(ModuleDetection, ReadsVersionsModulesAndOrderOfTheSimulatedModule) {
    ASSERT_TRUE(ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts));
    EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "25:A500", "27:A5"}));
    EXPECT_TRUE(home.Ui().shown.empty());
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "12");
    EXPECT_EQ(tavex::test::Service().BootFirmwareVersion, "03");
    EXPECT_EQ(tavex::test::Service().PluggedModules, "2345");
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "0123");
    EXPECT_TRUE(panel->detectedShown);
    EXPECT_EQ(panel->captions[9], "tavex QZ-BI8");
    EXPECT_EQ(panel->captions[10], "tavex QZ-SR4");
    EXPECT_EQ(panel->captions[11], "tavex QZ-JA2");
    EXPECT_EQ(panel->captions[12], "tavex QZ-AV2");
    EXPECT_EQ(panel->captions[13], kBaseModuleCaption);
    for (int i = 9; i <= 13; ++i) EXPECT_EQ(panel->colours[i], LabelColour::ButtonFace) << i;
    EXPECT_EQ(panel->baseMarked, 0);
    EXPECT_EQ(panel->buttonCaption, "&Refresh");
    EXPECT_TRUE(ModuleInfoDone(tavex::test::Service()));
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
}

// The cases fit an expected set of 2345 that is compared through the order: with 1023 the first
// place is held against the second expected code. So 3245 matches throughout, while 2345 sets 2
// against 3 and 3 against 2, and labels 9 and 10 turn red. Label 13 turns amber for an order other
// than 0123; four FF bytes are read as 0123.
TEST_F(ModuleDetection, ColoursWhatDiffersFromTheProgramId) {
    struct Case {
        const char* plugged;
        const char* orderBytes;
        const char* order;
        std::vector<int> red;
        LabelColour base;
    } cases[] = {
        {"3245", "01000203", "1023", {}, LabelColour::Amber},
        {"2345", "01000203", "1023", {9, 10}, LabelColour::Amber},
        {"2395", "FFFFFFFF", "0123", {11}, LabelColour::ButtonFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plugged);
        SetModule(c.plugged, c.orderBytes);
        *panel = RecordingPanel{};
        ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
        EXPECT_EQ(tavex::test::Service().ModuleOrder, c.order);
        for (int i = 9; i <= 12; ++i) {
            const bool red = std::find(c.red.begin(), c.red.end(), i) != c.red.end();
            EXPECT_EQ(panel->colours[i], red ? LabelColour::Red : LabelColour::ButtonFace) << i;
        }
        EXPECT_EQ(panel->colours[13], c.base);
    }
}

// Code 2 gives the same caption in the fourth place as it does in the first elsewhere, so the
// caption follows the code and not the place.
TEST_F(ModuleDetection, CaptionsOfUnusualModuleCodes) {
    SetModule("01B2", "FFFFFFFF");
    ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
    EXPECT_EQ(panel->captions[9], "(not connected)");
    EXPECT_EQ(panel->captions[10], " - Error");
    EXPECT_EQ(panel->captions[11], "(unknown)");
    EXPECT_EQ(panel->captions[12], "tavex QZ-BI8");
}

TEST_F(ModuleDetection, RepliesThatCannotBeReadColourNothingAndKeepTheLastReading) {
    // A good reading first leaves 2345 and 0123 in the service state. The module is then set to
    // 3245, so taking over the codes of a bad reply would show in the stored values. Order byte 05
    // is refused because places run from 0 to 3.
    ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
    struct Case {
        const char* name;
        const char* orderBytes;
        Kind fault;
    } cases[] = {
        {"order byte 05", "00050102", Kind::None},
        {"random byte alone", "FFFFFFFF", Kind::Short},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetModule("3245", c.orderBytes);
        Fail(c.fault, 0x25);
        *panel = RecordingPanel{};
        home.Ui().shown.clear();
        AnswerOk();
        ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
        EXPECT_TRUE(ShownContains("(DEV) (modTausch) No data while module identification"));
        for (int i = 9; i <= 13; ++i) EXPECT_EQ(panel->colours[i], LabelColour::ButtonFace) << i;
        EXPECT_EQ(panel->captions[9], "");
        EXPECT_EQ(tavex::test::Service().PluggedModules, "2345");
        EXPECT_EQ(tavex::test::Service().ModuleOrder, "0123");
        EXPECT_EQ(responder->requests.back(), "27:A5");
    }
}

// The firmware reply carries the boot version alone, so the main version becomes "00" and the
// module request 25 is left out. The run still counts as done, although the user is told to repeat
// the download.
TEST_F(ModuleDetection, ABootOnlyDeviceIsAskedNothingButTheClose) {
    auto state = lns::sim::ReadBaseModule(*device);
    state.BootOnly = true;
    lns::sim::WriteBaseModule(*device, state);
    AnswerOk();
    ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
    EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "27:A5"}));
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "00");
    EXPECT_EQ(tavex::test::Service().BootFirmwareVersion, "03");
    EXPECT_TRUE(
        ShownContains("' has an invalid or incomplete firmware. \r\n\r\nPlease restart firmware download."));
    EXPECT_EQ(panel->baseMarked, -1);
    EXPECT_TRUE(ModuleInfoDone(tavex::test::Service()));
}

// After a reply of not opened or a stale channel the procedure sends a close and opens again, up
// to 9 openings; an unreachable device or another error is tried 4 times without a close. The
// unreachable device then ends the run, while the other error goes on with 00 as the random byte
// and ends as done. A refused state or a reply without data ends after one opening, and a wrong
// code is reported without stopping the run.
TEST_F(ModuleDetection, OpeningTheChannel) {
    struct Case {
        const char* name;
        Kind fault;
        int onCode;
        // How often the fault occurs: with 3 the fourth opening succeeds, and a negative number
        // means that it does not run out.
        int times;
        Requests requests;  // empty: not compared
        // Compared in all cases, so the long runs without a request list are checked as well.
        int opens;
        const char* message;  // part of the one box shown; "" for none
        bool done;            // the button shows a detection that ended normally
    } cases[] = {
        {"not opened, echoed close reopens",
         Kind::NotOpened,
         0x20,
         1,
         {"20:00", "27:A5", "20:00", "24:A5", "25:A500", "27:A5"},
         2,
         "",
         true},
        {"stale channel is closed first",
         Kind::StaleChannel,
         0x20,
         1,
         {"20:00", "27:5A", "20:00", "24:A5", "25:A500", "27:A5"},
         2,
         "",
         true},
        {"not reachable four times",
         Kind::Unreachable,
         -1,
         -1,
         {"20:00", "20:00", "20:00", "20:00"},
         4,
         "(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply",
         false},
        {"not reachable three times", Kind::Unreachable, 0x20, 3, {}, 4, "", true},
        {"other error four times",
         Kind::Error,
         0x20,
         -1,
         {"20:00", "20:00", "20:00", "20:00", "24:00", "25:0000", "27:00"},
         4,
         "(modTausch) The connection to the device is not possible. Error (int): ",
         true},
        {"endless not opened stops at its bound",
         Kind::NotOpened,
         0x20,
         -1,
         {},
         9,
         "(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply",
         false},
        {"endless stale channel stops at its bound",
         Kind::StaleChannel,
         0x20,
         -1,
         {},
         9,
         "(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply",
         false},
        {"state refused",
         Kind::StateRefused,
         0x20,
         -1,
         {"20:00"},
         1,
         "(DEV) (modTausch) Connection start not possible: - Device state (4) does not allow",
         false},
        {"random byte alone",
         Kind::Short,
         0x20,
         -1,
         {"20:00"},
         1,
         " (DEV) (modTausch) Connection start not possible: - no data (TxCmd / RxCmd: 32 / 32)",
         false},
        {"wrong command",
         Kind::WrongCode,
         0x20,
         -1,
         {"20:00", "24:A5", "25:A500", "27:A5"},
         1,
         "(modDEV) (modTausch) Connection start not possible - wrong command  (tx: 32 / rx: 48)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fail(c.fault, c.onCode, c.times);
        responder->requests.clear();
        home.Ui().shown.clear();
        *panel = RecordingPanel{};
        // An old caption makes the clearing visible: without it, a panel that was not touched
        // would also pass the check for empty captions below.
        panel->captions[9] = "old";
        AnswerOk();
        ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
        if (!c.requests.empty()) {
            EXPECT_EQ(responder->requests, c.requests);
        }
        EXPECT_EQ(responder->Count("20:"), c.opens);
        if (*c.message) {
            // Asserted rather than expected, because the next line reads the first box and needs
            // it to exist.
            ASSERT_EQ(home.Ui().shown.size(), 1u);
            EXPECT_NE(Shown()[0].find(c.message), std::string::npos) << Shown()[0];
        } else {
            EXPECT_TRUE(home.Ui().shown.empty());
        }
        EXPECT_EQ(ModuleInfoDone(tavex::test::Service()), c.done);
        if (c.fault == Kind::Unreachable && c.times < 0) {
            for (int i = 9; i <= 12; ++i) EXPECT_EQ(panel->captions[i], "") << i;
        }
        // The guard has to be released on the early ends too, or the next case would be refused.
        EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
        Fail(Kind::None);
    }
}

// A failed firmware request does not end the run: the module request still follows, unlike after a
// boot-only reply. So the cases share the same four requests, and the run ends as done even when
// the close itself fails.
TEST_F(ModuleDetection, FailuresAfterTheOpeningAreReportedAndTheChannelStillCloses) {
    struct Case {
        const char* name;
        Kind fault;
        int onCode;
        const char* message;
    } cases[] = {
        {"firmware request fails", Kind::Error, 0x24,
         "(modDEV) (modTausch) Error on firmware version request (int): "},
        {"firmware reply without data", Kind::Short, 0x24,
         "(DEV) (modTausch) No data on firmeware version request "},
        {"close not echoed", Kind::WrongEcho, 0x27,
         "(DEV) (modTausch) No syncronisation while connection close (tx: A5 / rx: 5A)"},
        {"close fails", Kind::Error, 0x27, "(modTausch) Closing connection not possible (int): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fail(c.fault, c.onCode);
        responder->requests.clear();
        home.Ui().shown.clear();
        AnswerOk();
        ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
        EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "25:A500", "27:A5"}));
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        EXPECT_NE(Shown()[0].find(c.message), std::string::npos) << Shown()[0];
        EXPECT_EQ(tavex::test::Service().PluggedModules, "2345");
        EXPECT_TRUE(ModuleInfoDone(tavex::test::Service()));
    }
}

TEST_F(ModuleDetection, IsRefusedWhileAnotherProcedureRuns) {
    {
        ProcedureGuard running(tavex::test::Service());
        ASSERT_TRUE(running.Acquired());
        EXPECT_TRUE(ProcedureGuard::Running(tavex::test::Service()));
        // A guard that was not acquired must leave the running mark to its owner. The check at the
        // end of the block would fail if the refused detection had cleared it; the mark goes when
        // the block destroys the first guard.
        ProcedureGuard second(tavex::test::Service());
        EXPECT_FALSE(second.Acquired());
        EXPECT_FALSE(ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts));
        EXPECT_TRUE(responder->requests.empty());
        EXPECT_TRUE(ProcedureGuard::Running(tavex::test::Service()));
    }
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
    EXPECT_TRUE(ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts));
}

// Without a device the opening fails before a request reaches the responder. It is reported with
// an error number, not with the advice to check the power supply, and the guard is released.
TEST_F(ModuleDetection, AMissingDeviceIsReportedAndNothingIsSent) {
    tavex::test::Model().CurrentAppDevice.reset();
    server->SetMessageResponder(responder);
    AnswerOk();
    ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
    EXPECT_TRUE(responder->requests.empty());
    EXPECT_TRUE(ShownContains("(modTausch) The connection to the device is not possible. Error (int): "));
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
}

}  // namespace
}  // namespace tavex::service::test

namespace tavex::service::test {
namespace {

// A host command arriving while the device is asked for its firmware asks the procedure to stop.
class StopOnFirmware : public lns::MessageResponder {
  public:
    explicit StopOnFirmware(std::shared_ptr<lns::MessageResponder> inner) : inner_(std::move(inner)) {}
    lns::Message Respond(const std::shared_ptr<lns::AppDevice>& d, const lns::Message& r) override {
        // The stop is set before the request is passed on, so the device still answers normally
        // and the procedure can notice the stop only after a complete exchange.
        if (r.Code() == 0x24) ProcedureGuard::RequestStop(tavex::test::Service());
        return inner_->Respond(d, r);
    }

  private:
    // Holds the recording responder, which goes on listing the requests because they are passed
    // through to it.
    std::shared_ptr<lns::MessageResponder> inner_;
};

// The module request 25 is skipped, but the close is still sent so that the channel does not stay
// open. A stopped run does not count as done, and its stop request is cleared with it.
TEST_F(ModuleDetection, AStopRequestEndsAtTheNextStepAndStillClosesTheChannel) {
    server->SetMessageResponder(std::make_shared<StopOnFirmware>(responder));
    ReadModuleInfo(tavex::test::Service(), tavex::test::Model(), texts);
    EXPECT_EQ(responder->requests, (Requests{"20:00", "24:A5", "27:A5"}));
    EXPECT_FALSE(ModuleInfoDone(tavex::test::Service()));
    EXPECT_FALSE(ProcedureGuard::Running(tavex::test::Service()));
    EXPECT_FALSE(ProcedureGuard::StopRequested(tavex::test::Service()));
    // A request made while nothing runs is dropped; if it were kept, it would stop the next
    // procedure at its start.
    ProcedureGuard::RequestStop(tavex::test::Service());
    EXPECT_FALSE(ProcedureGuard::StopRequested(tavex::test::Service())) << "nothing runs that could stop";
}

}  // namespace
}  // namespace tavex::service::test
