/*
 * Runs CheckDownloadPreconditions over a table of situations and checks what it returns, says and
 * logs. Each row starts from a model and a fake device that would pass, and its setUp may then
 * spoil something. The answers to the message boxes are scripted beforehand, so the check runs
 * through without a user. A device in SoftOffline is the case with a choice: Yes switches its
 * state and lets the download go on, No ends it.
 */
#include "download_fixture.h"
#include "service/download/download_preconditions.h"

namespace tavex::service::test {
namespace {

TEST_F(DownloadTest, PreconditionsStopAtTheFirstFailingTest) {
    struct Case {
        const char* name;
        std::function<void(download::DownloadDialogModel&, FakeDevice&)> setUp;
        std::deque<ui::Answer> answers;
        bool passes;
        std::string box;  // the start of one box shown
        std::string logEnd;
        // Rows that leave this out expect the device to end up Configured/Online. For the
        // SoftOffline row answered Yes that means the state really changed, while the other
        // SoftOffline rows name the old state because it must not have been switched.
        std::int32_t stateAfter = download::kDeviceConfiguredOnline;
    };
    const Case cases[] = {
        {"ready", [](auto&, auto&) {}, {}, true, "", "Device Config.-Online -> OK.\r\n"},
        {"no file",
         [](auto& d, auto&) { d.FileName.clear(); },
         {ui::Answer::Ok},
         false,
         "No file opened. Ending!",
         "Prüfe Datei... Abbruch beim Prüfen der Datei."},
        {"placeholder",
         [](auto& d, auto&) { d.FileName = "(Please select file)"; },
         {ui::Answer::Ok},
         false,
         "No file opened. Ending!",
         "Abbruch beim Prüfen der Datei."},
        {"no telegrams",
         [](auto& d, auto&) { d.Image.SendList.clear(); },
         {ui::Answer::Ok},
         false,
         "Error in send data (no telegrams). Ending!",
         "Abbruch beim Prüfen der Sendedaten."},
        {"system not online",
         [](auto&, auto& v) { v.systemState = 5; },
         {ui::Answer::Ok},
         false,
         "Network state is not 'Online'. Ending!",
         "\r\nAbbruch beim Prüfen des Netzwerk-Online-Status (Netzwerk nicht Online)."},
        {"not commissioned",
         [](auto&, auto& v) { v.commissioned = false; },
         {ui::Answer::Ok},
         false,
         "Device not commissioned. Ending!",
         "Abbruch beim Prüfen des Device-Online-Status (Device nicht kommissioniert)."},
        {"configured offline",
         [](auto&, auto& v) { v.state = download::kDeviceConfiguredOffline; },
         {ui::Answer::Ok},
         false,
         "Device state ist not Configured/Online. Download cannot be continued!",
         "Abbruch beim Prüfen des Online-Status.",
         download::kDeviceConfiguredOffline},
        {"soft offline, No",
         [](auto&, auto& v) { v.state = download::kDeviceSoftOffline; },
         {ui::Answer::No},
         false,
         "Device state of 'Corridor' ' is SoftOffline (12).\r\nShall the device state be switched to "
         "configured/online?",
         "\r\nStatus des Device ist 'SoftOffline' (12). Der Download kann nicht fortgesetzt werden.",
         download::kDeviceSoftOffline},
        {"soft offline, Yes",
         [](auto&, auto& v) { v.state = download::kDeviceSoftOffline; },
         {ui::Answer::Yes},
         true,
         "",
         "Status des Device geändert von 'SoftOffline' (12) auf 'Config.-Online'Device Config.-Online -> "
         "OK.\r\n"},
        {"state switch fails",
         [](auto&, auto& v) { v.state = download::kDeviceSoftOffline, v.setStateError = 1026; },
         {ui::Answer::Yes, ui::Answer::Ok},
         false,
         "The device could not be checked for the download (",
         "",
         download::kDeviceSoftOffline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model and device per row keep one row's damage, such as a cleared telegram list,
        // out of the next.
        download::DownloadDialogModel model;
        model.Image = dialog.Image;
        model.FileName = "/firmware/tavexQZ.a43";
        FakeDevice fake;
        c.setUp(model, fake);
        home.Ui().shown.clear();
        // The number of answers is part of the expectation: the queue has to be used up, so a box
        // that fails to appear leaves an answer over and the row fails. The failing state switch
        // needs two, Yes to the question and Ok to the error.
        home.Ui().answers = c.answers;
        EXPECT_EQ(download::CheckDownloadPreconditions(model, fake, texts), c.passes);
        EXPECT_TRUE(home.Ui().answers.empty());
        if (!c.box.empty()) {
            ASSERT_FALSE(home.Ui().shown.empty());
            const auto texts = BoxTexts();
            // Box order doesn't matter here and the start is enough. That lets the failing state
            // switch stop at the opening bracket, before the error detail, and find its box behind
            // the question.
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                return t.rfind(c.box, 0) == 0;
            })) << texts.back();
        }
        EXPECT_TRUE(model.LogText.ends_with(c.logEnd)) << model.LogText;
        EXPECT_EQ(fake.state, c.stateAfter);
    }
}

}  // namespace
}  // namespace tavex::service::test
