// The download sequence against a module that speaks the service protocol.
#include <algorithm>
#include <sstream>

#include "download_fixture.h"
#include "service/device_panel_view.h"
#include "service/procedure_guard.h"
#include "service/service_menu.h"

namespace tavex::service::test {
namespace {

// An exchange that yields no reply at all, as opposed to a reply with a wrong code or wrong data.
// The module passes the number on with the text "exchange failed".
Reply Failure(std::int32_t number) {
    return {false, 0, "", number};
}
constexpr std::int32_t kNotReachable = 0x000147EF;

int CountLinesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // getline leaves the CR at the end of each line, where it does not matter.
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
}

TEST_F(DownloadTest, SevenEntriesLoadTwoTelegramsInTheProtocolOrder) {
    LoadImage(0);  // the version record (two telegrams) and the five end entries
    ASSERT_EQ(dialog.Image.SendList.size(), 7u);
    // No answers are scripted because a run without trouble shows no box; the empty BoxTexts below
    // confirms it.
    home.Ui().answers = {};
    EXPECT_EQ(Start(), download::DownloadEnd::Completed) << dialog.LogText;

    // Open, versions, safe position and its query, versions after the reset, erase, the telegrams,
    // end, reopen, new versions, close.
    const std::vector<std::string> order{"20", "24", "21 00", "21 01", "24", "21 02",
                                         "22", "22", "23",    "20",    "24", "27"};
    EXPECT_EQ(module.Order(), order);
    // The random byte, the telegram number 0000, the address and the data.
    EXPECT_EQ(module.requests[6].data, "A50000F3F0" + std::string(dialog.Image.SendList[0].Data()));
    EXPECT_EQ(module.requests[7].data.substr(0, 10), "B60001F3F8");  // the random of the previous reply
    EXPECT_NE(dialog.LogText.find("Start Download (Pakete: 2): "), std::string::npos);

    // The bar reaches its maximum (last index + 3) with the close request, not before.
    EXPECT_EQ(dialog.ProgressMax, 9);
    ASSERT_EQ(module.progressAtRequest.size(), order.size());
    EXPECT_EQ(module.progressAtRequest.back(), 9);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) EXPECT_LT(module.progressAtRequest[i], 9) << i;
    EXPECT_FALSE(dialog.ProgressVisible);

    EXPECT_EQ(versions.MainFirmwareVersion, "13");
    EXPECT_EQ(dialog.DeviceVersionText[0], "V1.3");
    // Both state changes must be asked for, in this order; FakeDevice notes each call.
    EXPECT_EQ(device.statesSet, (std::vector<std::int32_t>{12, 4}));
    EXPECT_NE(dialog.LogText.find("Firmware-Update von Version  V1.2  auf Version  V1.3 abgeschlossen. \r\n"),
              std::string::npos);
    EXPECT_TRUE(BoxTexts().empty());
    // The scripted waits add up to 7700 ms, so a changed or additional delay in the sequence shows
    // here.
    EXPECT_EQ(home.Ui().waitedMs, 5 * 1500 + 200);
    EXPECT_GE(home.Ui().maxBusyDepth, 1);
    // The busy display must have been switched on at least once and switched off as often.
    EXPECT_EQ(home.Ui().busyDepth, 0);

    // The log: name, the log box, the trace with the times line; the trace is emptied afterwards.
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    // The name takes the end time, 10:21, and the version reported after the reboot, while the
    // first line of the log still shows the versions read at the start.
    EXPECT_EQ(logs[0].filename(), "04A1B2C3D4E5_240307_1021_V13.log");
    const std::string log = ReadFile(logs[0]);
    EXPECT_EQ(log.rfind("Firmware (main):  V1.2 (Firmware (boot):  V0.3)\r\n", 0), 0u) << log;
    // Trace lines give codes in decimal: 32 is the opening 0x20 with data 00, answered by 32 and
    // A501; 36 is the version request 0x24 sent with A5, answered with main 12 and boot 03.
    EXPECT_NE(log.find("\r\n\r\n//KRB_TAVEX//\r\n320032A501\r\n36A536A51203\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("101502102145/000643\r\n"), std::string::npos);
    // The closing marker has 13 characters and its line end 2, hence the 15.
    EXPECT_EQ(log.substr(log.size() - 15), "//KRB_TAVEX//\r\n");
    // After a completed run the trace is emptied, so the next log does not repeat it; a failed
    // opening keeps it, as a later test shows.
    EXPECT_EQ(versions.TelegramTrace, "");
    EXPECT_TRUE(dialog.ExitEnabled);
    EXPECT_TRUE(dialog.SaveLogEnabled);
    EXPECT_FALSE(dialog.DownloadEnabled);
    EXPECT_FALSE(dialog.Running);
}

// Which ends write a log and which buttons are enabled afterwards.
TEST_F(DownloadTest, EndsOfTheRun) {
    struct Case {
        const char* name;
        std::function<std::optional<Reply>(const Exchange&, const SimModule&)> fault;
        // One answer for each box the run is expected to show, in order. Leftover answers fail the
        // case, so the number of boxes is checked as well.
        std::deque<ui::Answer> answers;
        download::DownloadEnd end;
        bool logWritten;
        bool downloadEnabled;
        // Searched among the boxes shown, not only the last one. An empty text skips the search.
        std::string box;  // the text of one box shown
        std::int32_t deviceState = download::kDeviceConfiguredOnline;
    };
    // True once the end request was sent. Version requests also occur before the download, and
    // faults using this leave those to the module's normal answer.
    auto afterReboot = [](const SimModule& m) { return m.Count(0x23) > 0; };
    const Case cases[] = {
        {"user cancel",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The opening keeps failing until the user is asked. Cancel ends the run, and the
             // second answer closes the box that reports it.
             if (e.code == 0x20) return Failure(kNotReachable);
             return std::nullopt;
         },
         {ui::Answer::Cancel, ui::Answer::Ok},
         download::DownloadEnd::UserCancel,
         true,
         false,
         "Firmware downloads cancelled by user. \r\n\r\nPlease restart firmware download."},
        {"open failure",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The exchange succeeds but the reply carries the code of another request, 0x21
             // instead of 0x20.
             if (e.code == 0x20) return Reply{true, 0x21, "A501"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::OpenFailure,
         true,
         false,
         "(modTausch) Connection start not possible - wrong command  . End!"},
        {"open reply whose random number is no hex byte",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The code is right and only the random number is bad. A conversion that stops at the
             // first wrong character would read 1G as 1, so the whole byte has to be checked.
             if (e.code == 0x20) return Reply{true, 0x20, "1G01"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::OpenFailure,
         true,
         false,
         "(modTausch) Connection start not possible - wrong command  . End!"},
        {"safe-position request",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // substr(2) skips the random number, so only the sub-code decides. The box shows
             // decimal codes: 0x21 sent is 33, 0x22 received is 34.
             if (e.code == 0x21 && e.data.substr(2) == "00") return Reply{true, 0x22, "A500"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::SafePositionRequest,
         true,
         false,
         "(modDnl) Wrong answer when processing 'Request SafePos' (tx: 33 / rx: 34)"},
        {"safe-position query",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The request with sub-code 00 is answered normally, so the run gets as far as the
             // query before it meets the wrong code 0x20, shown as 32.
             if (e.code == 0x21 && e.data.substr(2) == "01") return Reply{true, 0x20, "A501"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::SafePositionQuery,
         true,
         false,
         "(dnl) Falsche Antwort bei Abfrage nach SafePos (tx: 33 / rx: 32). Ende!"},
        {"communication error",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // No telegram gets through, so the run asks the user; Cancel gives this end and a
             // further box. It writes no log, unlike the wrong replies to a telegram below.
             if (e.code == 0x22) return Failure(kNotReachable);
             return std::nullopt;
         },
         {ui::Answer::Cancel, ui::Answer::Ok},
         download::DownloadEnd::CommunicationError,
         false,
         false,
         "Bitte den Download erneut starten"},
        {"wrong command",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // WrongCommand is the one end in this table that leaves the download button enabled,
             // so both of its cases expect true there.
             if (e.code == 0x22) return Reply{true, 0x23, "B6"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::WrongCommand,
         true,
         true,
         "Received wrong command (tx: 34 / rx: 35)"},
        {"telegram reply whose random number is no hex byte",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // Both codes in the box are 34 because code and echo are correct; the reply is
             // refused for its random number alone.
             if (e.code == 0x22) return Reply{true, 0x22, "1G" + e.data.substr(10)};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::WrongCommand,
         true,
         true,
         "Received wrong command (tx: 34 / rx: 34)"},
        {"wrong echo",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // Only the first two data bytes are echoed, followed by 00, so code and random number
             // pass and the comparison of the data has to catch it.
             if (e.code == 0x22) return Reply{true, 0x22, "B6" + e.data.substr(10, 4) + "00"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::WrongEcho,
         true,
         false,
         "Wrong answer on telegramm 0. Download aborting!"},
        {"end request",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The end request gets no reply at all, which is reported differently from a reply
             // with a wrong code in the next case.
             if (e.code == 0x23) return Failure(5);
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::EndRequest,
         true,
         false,
         "Error on 'Download End Request'"},
        {"reboot reply",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // Codes 0x23 and 0x24 appear as 35 and 36 in the box.
             if (e.code == 0x23) return Reply{true, 0x24, "C7"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::RebootReply,
         true,
         false,
         "Wrong answer when rebooting after download (tx: 35 / rx: 36)"},
        {"reboot reply whose random number is no hex byte",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The same bad random number at the third place where a new one is taken over; the
             // matching codes 35 and 35 show that the byte is the reason.
             if (e.code == 0x23) return Reply{true, 0x23, "1G"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::RebootReply,
         true,
         false,
         "Wrong answer when rebooting after download (tx: 35 / rx: 35)"},
        {"new versions",
         [afterReboot](const Exchange& e, const SimModule& m) -> std::optional<Reply> {
             // The five scripted answers mean five boxes before the run gives up. The number 5 in
             // the text comes from Failure and "exchange failed" from the module.
             if (e.code == 0x24 && afterReboot(m)) return Failure(5);
             return std::nullopt;
         },
         std::deque<ui::Answer>(5, ui::Answer::Ok), download::DownloadEnd::NewVersions, true, false,
         "(dnl) (modTausch) Module identifikation could not be read (int): 5 / exchange failed"},
        {"boot program only",
         [afterReboot](const Exchange& e, const SimModule& m) -> std::optional<Reply> {
             // After the random number C7 only one version byte follows, which is how a device in
             // its boot program answers. The run ends without a box and without a log.
             if (e.code == 0x24 && afterReboot(m)) return Reply{true, 0x24, "C703"};
             return std::nullopt;
         },
         {},
         download::DownloadEnd::BootProgramOnly,
         false,
         false,
         ""},
        {"close reply",
         [afterReboot](const Exchange& e, const SimModule& m) -> std::optional<Reply> {
             // The download is finished by now and only closing the connection goes wrong: 0x27
             // sent is 39, 0x20 received is 32.
             if (e.code == 0x27 && afterReboot(m)) return Reply{true, 0x20, "C7"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::CloseReply,
         false,
         false,
         "(dnl) (modTausch) Closing connection not possible (int):  (tx: 39 / rx:  32)"},
        {"preconditions",
         nullptr,
         {ui::Answer::Ok, ui::Answer::Ok},
         download::DownloadEnd::Preconditions,
         false,
         false,
         "Device state ist not Configured/Online. Download cannot be continued!",
         download::kDeviceConfiguredOffline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs of earlier cases have to go, since the check below counts the files in the folder.
        for (const auto& log : Logs()) std::filesystem::remove(log);
        dialog.LogText.clear();
        dialog.DownloadEnabled = true;
        session = {};
        // Several ends keep the trace for a later log, so it is emptied by hand to start each case
        // alike.
        versions.TelegramTrace.clear();
        home.Ui().shown.clear();
        home.Ui().answers = c.answers;
        // Assignment resets the random number, the poll count, the recorded requests and the old
        // fault. It also clears the dialog pointer, which therefore has to be set again.
        module = SimModule();
        module.dialog = &dialog;
        auto fault = c.fault;
        SimModule* m = &module;
        // The inner function is copied and the module's address stays the same across assignments,
        // so the stored fault remains usable for the whole run. A case with nullptr leaves the
        // module answering normally.
        if (fault) module.fault = [fault, m](const Exchange& e, std::size_t) { return fault(e, *m); };
        device = FakeDevice();
        device.state = c.deviceState;

        EXPECT_EQ(Start(), c.end) << dialog.LogText;
        EXPECT_EQ(Logs().size(), c.logWritten ? 1u : 0u);
        EXPECT_EQ(dialog.DownloadEnabled, c.downloadEnabled);
        EXPECT_TRUE(dialog.ExitEnabled);
        EXPECT_TRUE(dialog.SaveLogEnabled);
        EXPECT_TRUE(home.Ui().answers.empty()) << "boxes answered: " << home.Ui().shown.size();
        if (!c.box.empty()) {
            const auto texts = BoxTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.box), texts.end())
                << (texts.empty() ? std::string("no box") : texts.back());
        }
    }
}

// Once the erase was sent the device holds no main firmware until a reply says otherwise: every end
// after it shows that in the dialog, in the firmware information and on the device panel.
class MarkingPanel : public DevicePanelView {
  public:
    void ShowDetectedModules() override {}
    void SetDetectedEnabled(int, bool) override {}
    void SetDetectedCaption(int, const std::string&) override {}
    void SetDetectedColour(int, LabelColour) override {}
    // Only the last call is kept: -1 means the run did not call it, 0 unmarked and 1 marked.
    void MarkBaseModule(bool changed) override { marked = changed ? 1 : 0; }
    void SetModuleInfoButton(const std::string&, const std::string&) override {}
    std::string ModuleInfoTag() const override { return {}; }
    int marked = -1;
};

TEST_F(DownloadTest, AfterTheEraseTheMainFirmwareCountsAsAbsentUntilAReplySaysOtherwise) {
    struct Case {
        const char* name;
        std::function<std::optional<Reply>(const Exchange&, const SimModule&)> fault;
        std::deque<ui::Answer> answers;
        download::DownloadEnd end;
        std::string main;  // the main version afterwards
    };
    const Case cases[] = {
        {"wrong echo on telegram 0",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             if (e.code == 0x22) return Reply{true, 0x22, "B6" + e.data.substr(10, 4) + "00"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::WrongEcho,
         "00"},
        {"telegram not reachable, cancelled",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             if (e.code == 0x22) return Failure(kNotReachable);
             return std::nullopt;
         },
         {ui::Answer::Cancel, ui::Answer::Ok},
         download::DownloadEnd::CommunicationError,
         "00"},
        {"erase not answered",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // The erase gets no reply, yet the run goes on to the telegrams, where the wrong code
             // ends it. The firmware counts as absent from the sending of the erase, not from its
             // confirmation.
             if (e.code == 0x21 && e.data.substr(2) == "02") return Failure(9);
             if (e.code == 0x22) return Reply{true, 0x23, "B6"};
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::WrongCommand,
         "00"},
        {"end request refused",
         [](const Exchange& e, const SimModule&) -> std::optional<Reply> {
             // All telegrams were accepted here, including the one with the version, but no
             // version reply followed; the main version must therefore stay at 00.
             if (e.code == 0x23) return Failure(5);
             return std::nullopt;
         },
         {ui::Answer::Ok},
         download::DownloadEnd::EndRequest,
         "00"},
        {"completed", nullptr, {}, download::DownloadEnd::Completed, "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Version 14 is neither the fixture's 12 nor the file's 13, so a leftover value cannot
        // pass for a result. The module reports the same 14 at the start.
        versions.MainFirmwareVersion = "14";
        versions.BootFirmwareVersion = "03";
        // A new panel for each case starts at -1, so a mark from the previous case cannot satisfy
        // the check.
        auto panel = std::make_shared<MarkingPanel>();
        versions.Panel = panel;
        dialog.ShowDeviceVersion(0, "14");
        dialog.DownloadEnabled = true;
        home.Ui().shown.clear();
        home.Ui().answers = c.answers;
        module = SimModule();
        module.main = "14";
        module.dialog = &dialog;
        auto fault = c.fault;
        SimModule* m = &module;
        // What the dialog and the panel show while the first telegram is sent.
        std::string duringTelegrams;
        module.fault = [&, fault, m](const Exchange& e, std::size_t) -> std::optional<Reply> {
            // The first telegram follows the erase directly, so this catches the state right after
            // it. The test for an empty text keeps later telegrams and resends from overwriting
            // it.
            if (e.code == 0x22 && duringTelegrams.empty())
                duringTelegrams = dialog.DeviceVersionText[0] + (panel->marked == 1 ? " marked" : "");
            return fault ? fault(e, *m) : std::nullopt;
        };

        EXPECT_EQ(Start(), c.end) << dialog.LogText;
        EXPECT_EQ(duringTelegrams, "V0.0 marked");
        EXPECT_EQ(versions.MainFirmwareVersion, c.main);
        // The expected version alone decides the remaining checks: 00 must give V0.0, the marks
        // and the critical icon, whereas 13 must clear them again.
        const bool absent = c.main == "00";
        EXPECT_EQ(dialog.DeviceVersionText[0], absent ? "V0.0" : "V1.3");
        EXPECT_EQ(dialog.DeviceVersionMarked[0], absent);
        EXPECT_EQ(panel->marked, absent ? 1 : 0);
        const auto info = FirmwareInfoBox(versions, texts, "Corridor");
        EXPECT_EQ(info.icon, absent ? ui::Icon::Critical : ui::Icon::Information);
        EXPECT_EQ(info.text.find("Firmware download has to be done rsp. finished.") != std::string::npos,
                  absent)
            << info.text;
        // Takes the panel out of the state before the next case puts in its own.
        versions.Panel.reset();
    }
}

// A run whose device does not report the file's version afterwards is no success: the closing lines
// say so, a box names both versions, and the log file is still written.
TEST_F(DownloadTest, ADeviceThatDoesNotReportTheFilesVersionIsNoSuccess) {
    struct Case {
        const char* name;
        std::string reply;  // the version reply after the reboot
        std::deque<ui::Answer> answers;
        std::string main;
        // Only the last case changes it. There the file says 1a and the device 1A, which has to
        // count as the same version.
        std::string fileVersion = "13";
        bool success = false;
    };
    const Case cases[] = {
        {"old version", "C71203", {ui::Answer::Ok}, "12"},
        {"no main firmware", "C70003", {ui::Answer::Ok}, "00"},
        {"no versions", "C7", {ui::Answer::Ok, ui::Answer::Ok}, "00"},
        {"the file's version", "C71303", {}, "13", "13", true},
        {"the file's version in other letter case", "C71A03", {}, "1A", "1a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& log : Logs()) std::filesystem::remove(log);
        dialog.LogText.clear();
        // The previous case has stored the version its device reported, so the starting value is
        // put back.
        versions.MainFirmwareVersion = "12";
        home.Ui().shown.clear();
        home.Ui().answers = c.answers;
        module = SimModule();
        module.dialog = &dialog;
        SimModule* m = &module;
        LoadImage(16, c.fileVersion);
        const std::string reply = c.reply;
        module.fault = [m, reply](const Exchange& e, std::size_t) -> std::optional<Reply> {
            // Version replies before the end request stay normal, so the run sees main 12 at first
            // and gets the scripted one only after the reboot. The random number C7 need not match
            // the module's own, because a close request is answered with the data it brought.
            if (e.code == 0x24 && m->Count(0x23) > 0) return Reply{true, 0x24, reply};
            return std::nullopt;
        };
        const bool success = c.success;
        EXPECT_EQ(Start(), success ? download::DownloadEnd::Completed : download::DownloadEnd::WrongVersion)
            << dialog.LogText;
        EXPECT_EQ(versions.MainFirmwareVersion, c.main);
        // The closing line about an error-free end and the one naming old and new version must
        // both be missing when the versions differ.
        EXPECT_EQ(dialog.LogText.find("ohne Fehler beendet") != std::string::npos, success) << dialog.LogText;
        EXPECT_EQ(dialog.LogText.find("abgeschlossen") != std::string::npos, success);
        EXPECT_EQ(dialog.DeviceVersionMarked[0], !success);
        // Both outcomes write a log; WrongVersion is reported but still documented.
        EXPECT_EQ(Logs().size(), 1u);
        EXPECT_TRUE(home.Ui().answers.empty());
        if (!success) {
            const auto shown = BoxTexts();
            ASSERT_FALSE(shown.empty());
            // The last box is the one about the version. For the reply without versions another
            // box comes before it, which is why that case scripts two answers.
            EXPECT_NE(shown.back().find("V1.3"), std::string::npos) << shown.back();
            const std::string reported =
                c.main == "00" ? "no version" : "V" + firmware::DottedVersion(c.main);
            EXPECT_NE(shown.back().find(reported), std::string::npos) << shown.back();
        }
    }
}

// The box after a download that did not bring the file's version is in the session's language, and
// a device that reports no main firmware is said to report no version.
TEST_F(DownloadTest, TheWrongVersionBoxSpeaksTheSessionsLanguage) {
    struct Case {
        bool german;
        std::string reply;  // the version reply after the reboot
        std::string text;
        std::string title;
    };
    const Case cases[] = {
        {false, "C71203",
         "Device 'Corridor': after the download the device reports as its firmware version: V1.2; the file "
         "holds V1.3.\r\n\r\nPlease restart firmware download.",
         "Device 'Corridor' - Firmware download"},
        {false, "C70003",
         "Device 'Corridor': after the download the device reports as its firmware version: no version; the "
         "file holds V1.3.\r\n\r\nPlease restart firmware download.",
         "Device 'Corridor' - Firmware download"},
        {true, "C71203",
         "Gerät 'Corridor': nach dem Download meldet das Gerät als Firmware-Version: V1.2; die Datei enthält "
         "V1.3.\r\n\r\nBitte starten Sie den Firmware-Download erneut.",
         "Gerät 'Corridor' - Firmware-Download"},
        {true, "C7",
         "Gerät 'Corridor': nach dem Download meldet das Gerät als Firmware-Version: keine Version; die "
         "Datei enthält V1.3.\r\n\r\nBitte starten Sie den Firmware-Download erneut.",
         "Gerät 'Corridor' - Firmware-Download"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply + (c.german ? " German" : " English"));
        // The texts are loaded again for each case, because the previous one may have left the
        // other language behind.
        if (c.german)
            UseGermanTexts();
        else
            UseEnglishTexts();
        versions.MainFirmwareVersion = "12";
        home.Ui().shown.clear();
        // Two answers cover the reply C7, which needs both. The replies with versions use only
        // one, so this test does not check for leftovers.
        home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok};
        module = SimModule();
        module.dialog = &dialog;
        SimModule* m = &module;
        LoadImage(16);
        const std::string reply = c.reply;
        module.fault = [m, reply](const Exchange& e, std::size_t) -> std::optional<Reply> {
            if (e.code == 0x24 && m->Count(0x23) > 0) return Reply{true, 0x24, reply};
            return std::nullopt;
        };
        EXPECT_EQ(Start(), download::DownloadEnd::WrongVersion);
        ASSERT_FALSE(home.Ui().shown.empty());
        // Compared as a whole, so wording, versions and line breaks are all fixed; the box looked
        // at is the last one shown.
        EXPECT_EQ(home.Ui().shown.back().text, c.text);
        EXPECT_EQ(home.Ui().shown.back().title, c.title);
    }
}

TEST_F(DownloadTest, OpeningHandlesOtherChannelsAndUnopenedOnes) {
    // A channel of someone else is closed with its random number; a not-opened reply whose close is
    // echoed opens again.
    int opens = 0;
    module.fault = [&](const Exchange& e, std::size_t) -> std::optional<Reply> {
        if (e.code != 0x20) return std::nullopt;
        ++opens;
        // Code 26 reports a channel that is already open, with 5A as its random number; the close
        // request must send back just that byte.
        if (opens == 1) return Reply{true, 0x26, "5A"};
        // The opening code is right, but the second byte is 00 where the module normally sends 01.
        // The run closes with 6B, the module echoes it, and the opening is tried again.
        if (opens == 2) return Reply{true, 0x20, "6B00"};
        return std::nullopt;
    };
    EXPECT_EQ(Start(), download::DownloadEnd::Completed) << dialog.LogText;
    // The five requests are open, close with 5A, open, close with 6B, open. The third opening
    // falls through to the module's own reply, so the download can complete.
    ASSERT_GE(module.requests.size(), 5u);
    EXPECT_EQ(module.requests[1].code, 0x27);
    EXPECT_EQ(module.requests[1].data, "5A");
    EXPECT_EQ(module.requests[3].code, 0x27);
    EXPECT_EQ(module.requests[3].data, "6B");
    EXPECT_EQ(module.requests[4].code, 0x20);
}

TEST_F(DownloadTest, LoopsWithoutTheUserAreBounded) {
    struct Case {
        const char* name;
        std::function<void(SimModule&)> setUp;
    };
    const Case cases[] = {
        {"other channel open for ever",
         [](SimModule& m) {
             // The opening reports another channel whatever was closed before, so only a limit in
             // the run itself can end the repetition.
             m.fault = [](const Exchange& e, std::size_t) -> std::optional<Reply> {
                 if (e.code == 0x20) return Reply{true, 0x26, "5A"};
                 return std::nullopt;
             };
         }},
        {"safe position never reached", [](SimModule& m) { m.pollsUntilSafe = 1000000; }},
        {"main program after every reset",
         [](SimModule& m) {
             // The parameter refers to the fixture's module, which outlives this function, so the
             // captured reference stays valid during the run.
             m.fault = [&m](const Exchange& e, std::size_t) -> std::optional<Reply> {
                 // After the first 21 request each version reply still names main 12, as if the
                 // reset had not taken the device into its boot program.
                 if (e.code == 0x24 && m.Count(0x21) > 0) return Reply{true, 0x24, "A51203"};
                 return std::nullopt;
             };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        module = SimModule();
        module.dialog = &dialog;
        c.setUp(module);
        home.Ui().shown.clear();
        // When its limit is reached the run has to ask; Cancel then ends it and Ok closes the last
        // box. The request count below shows that it asked within reasonable time.
        home.Ui().answers = {ui::Answer::Cancel, ui::Answer::Ok};
        EXPECT_EQ(Start(), download::DownloadEnd::UserCancel);
        EXPECT_LT(module.requests.size(), 400u);
        EXPECT_TRUE(home.Ui().answers.empty());
    }
}

TEST_F(DownloadTest, BootProgramGoesStraightToTheErase) {
    // The version reply is then A503, with the boot version alone. The run must leave out 21 00
    // and 21 01, because the device is already where the safe position and reset would have
    // brought it.
    module.bootProgram = true;
    EXPECT_EQ(Start(), download::DownloadEnd::Completed) << dialog.LogText;
    const auto order = module.Order();
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"20", "24", "21 02"}));
    EXPECT_NE(dialog.LogText.find("in download program."), std::string::npos);
}

TEST_F(DownloadTest, EchoIsComparedWithoutRegardToCaseAndTheTraceKeepsTheFirstTwentyTelegrams) {
    LoadImage(400);  // 50 data telegrams before the version entry
    module.fault = [this](const Exchange& e, std::size_t) -> std::optional<Reply> {
        if (e.code != 0x22) return std::nullopt;
        // This fault answers the telegrams in place of Answer, so it has to store the version
        // itself. Without that the module would report 12 after the reboot and the run would not
        // complete.
        if (e.data.substr(6, 4) == "F3F0") module.flashVersion = e.data.substr(10, 2);
        std::string echo = e.data.substr(10);
        // Lower-case hex digits must be accepted as an equal echo of what was sent.
        std::transform(echo.begin(), echo.end(), echo.begin(), ::tolower);
        return Reply{true, 0x22, "B6" + echo};
    };
    EXPECT_EQ(Start(), download::DownloadEnd::Completed) << dialog.LogText;
    // 400 bytes at 8 per telegram make 50, and the version record adds two.
    EXPECT_EQ(module.Count(0x22), 52);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(CountLinesStartingWith(ReadFile(logs[0]), "34"),
              21);  // telegrams 0 to 19 and the version entry
    // Code 34, random number B6, telegram number 0050, address F3F0 and version 13. The number is
    // decimal: the telegram with index 50 would read 0032 in hex.
    EXPECT_NE(ReadFile(logs[0]).find("34B60050F3F013"), std::string::npos);
}

TEST_F(DownloadTest, TheLogOfASecondRunHoldsTheTraceOfTheFailedFirst) {
    module.fault = [](const Exchange& e, std::size_t) -> std::optional<Reply> {
        if (e.code == 0x20) return Reply{true, 0x21, "A501"};
        return std::nullopt;
    };
    home.Ui().answers = {ui::Answer::Ok};
    EXPECT_EQ(Start(), download::DownloadEnd::OpenFailure);
    // The failed opening wrote a log but left the trace in place, and the next run adds to it.
    EXPECT_NE(versions.TelegramTrace, "");
    for (const auto& log : Logs()) std::filesystem::remove(log);
    module.fault = nullptr;
    // A single time is returned for every reading, so start and end are equal and the name shows
    // 1100.
    clock = {At(2024, 3, 7, 11, 0, 0)};
    dialog.LogText.clear();
    EXPECT_EQ(Start(), download::DownloadEnd::Completed);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].filename(), "04A1B2C3D4E5_240307_1100_V13.log");
    const std::string log = ReadFile(logs[0]);
    // The entry of the failed opening: 32 sent with 00, then 33 received with A501.
    EXPECT_NE(log.find("3200"
                       "33A501\r\n"),
              std::string::npos);
    // One opening from the failed run, and two from the second, which opens again after the
    // reboot.
    EXPECT_EQ(CountLinesStartingWith(log, "3200"), 3);
}

TEST_F(DownloadTest, TelegramsAreResentAndRetriedAfterTheUserAgrees) {
    // Three failed sends are repeated; the fourth asks, Retry starts again from the opening.
    int failures = 0;
    module.fault = [&](const Exchange& e, std::size_t) -> std::optional<Reply> {
        // The counter spans the restart: the first telegram fails four times in all, and after
        // that the module answers normally.
        if (e.code == 0x22 && failures < 4) {
            ++failures;
            return Failure(9);
        }
        return std::nullopt;
    };
    home.Ui().answers = {ui::Answer::Retry};
    EXPECT_EQ(Start(), download::DownloadEnd::Completed) << dialog.LogText;
    EXPECT_EQ(home.Ui().shown.at(0).title, "Vergleichsfehler");
    // The first opening, the one after Retry and the one after the reboot.
    EXPECT_EQ(module.Count(0x20), 3);
    EXPECT_NE(dialog.LogText.find(" (modDnl) Zeile 0: Vergleichsfehler"), std::string::npos);
}

TEST_F(DownloadTest, FailedStateSwitchAfterTheDownloadIsReported) {
    // The value stays set, so each state change in this run is refused, not just the first. The
    // download still counts as completed, since the firmware is already on the device.
    device.setStateError = 0x00010402;  // 1026: not reachable
    home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok};
    EXPECT_EQ(Start(), download::DownloadEnd::Completed);
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(
        home.Ui().shown[0].text,
        "(dnl)(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply "
        "and bus connection.");
}

TEST_F(DownloadTest, MessagePointThatCannotBeSetUpIsLogged) {
    // The failure is only noted in the log box; the exchange of messages goes on without it and
    // the run completes.
    module.setUpFails = true;
    EXPECT_EQ(Start(), download::DownloadEnd::Completed);
    EXPECT_NE(dialog.LogText.find("Datapoint - Fehlernr. (int): 4001 / no message point"), std::string::npos);
}

TEST_F(DownloadTest, OneServiceProcedureAtATimeAndAStopEndsAtAStepBoundary) {
    {
        // Holds the single place for a service procedure until the end of this block; the run
        // started after it can then get it.
        ProcedureGuard other(versions);
        ASSERT_TRUE(other.Acquired());
        home.Ui().answers = {ui::Answer::Ok};
        EXPECT_EQ(Start(), download::DownloadEnd::Refused);
        // The refusal has to come before the first request, so that the other procedure's
        // connection is not disturbed.
        EXPECT_TRUE(module.requests.empty());
        // The refusal is said, and the dialog is as before.
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        EXPECT_EQ(home.Ui().shown[0].text,
                  "Another service function is running. The download cannot be started now.");
        EXPECT_TRUE(dialog.DownloadEnabled);
        EXPECT_TRUE(dialog.ExitEnabled);
    }
    module.fault = [this](const Exchange& e, std::size_t) -> std::optional<Reply> {
        // The stop arrives while the first telegram is being exchanged. Its reply is still taken,
        // and the run ends before the second, so exactly one telegram is counted.
        if (e.code == 0x22) ProcedureGuard::RequestStop(versions);
        return std::nullopt;
    };
    EXPECT_EQ(Start(), download::DownloadEnd::Stopped);
    EXPECT_EQ(module.Count(0x22), 1);
    EXPECT_EQ(Logs().size(), 1u);
    // A stopped run must give up its place and clear the request, so that neither remains for the
    // next procedure.
    EXPECT_FALSE(ProcedureGuard::Running(versions));
    EXPECT_FALSE(ProcedureGuard::StopRequested(versions));
}

}  // namespace
}  // namespace tavex::service::test
