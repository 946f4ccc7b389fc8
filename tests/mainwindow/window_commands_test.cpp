/*
 * Checks the window's commands against a simulated LNS network: saving, reading, leaving, closing
 * and the service dialog, each with the questions it asks and the state it leaves. The fixture
 * opens the network, builds the window and installs the commands, in that order, and replaces the
 * end of the process with a stub that notes what was still open at that moment. Answers are
 * scripted before a command is triggered, and the boxes shown are compared afterwards. Model,
 * save, network and language states are shared by all tests, so the fixture resets or restores
 * them around each one.
 */
#include "mainwindow/window_commands.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/window_state.h"
#include "support/program_states.h"
#include "support/window_context.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_save_view.h"
#include "model/change_count.h"
#include "model/editing_protocol.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "support/temp_home.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"

namespace tavex::mainwindow {
namespace {

using ui::Answer;

const QColor kRed(255, 0, 0);

// Looks up the text in the shared table, so expectations follow what SetUp put there. The lookup
// adds an empty text for a number that is not in the table.
std::string T(int n) {
    return tavex::test::Language().UiText[n];
}

// A window with its commands installed, the texts its questions show, an open network, and a
// process end that only records what it saw.
class WindowCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The whole table is kept, because TearDown puts it back for the tests that follow in the
        // same program.
        savedTexts_ = tavex::test::Language().UiText;
        auto& texts = tavex::test::Language().UiText;
        texts[1040] = " - Saving to LNS";
        texts[1041] = "Saving data to LNS. Please wait . . .";
        texts[5323] = "Modifications are not saved. Do want to save modifications now?";
        texts[5324] = "Invalid value(s). Modification(s) cannot be saved.";
        texts[5325] = "Modifications get lost";
        texts[5326] =
            "Attention! When reloading data from the LNS database all modifications will get lost. ";
        texts[5327] = "Do you want to continue?";
        texts[5328] = "Reload data from LNS?";
        texts[5329] = "A director is using this plug-in. ";
        texts[5330] = "Exiting may cause the director to experience errors.  ";
        texts[5331] = "Are you sure to exit?";
        texts[5332] = " directors are using this plug-in.  ";
        tavex::test::Model() = model::ModelState{};
        tavex::test::Save() = save::SaveState{};
        tavex::test::Network() = network::NetworkState{};
        // Runs in place of the real end of the process. It samples the LNS objects and the shared
        // state at that very moment, because closing LNS after the end would come too late and a
        // check made later could not tell the order.
        processEnd.run = [this] {
            ++ended;
            lnsOpenAtEnd = server->IsOpen() || network->IsOpen() || system->IsOpen() ||
                           tavex::test::Network().CurrentSystem || tavex::test::Network().ServerOpen;
            questionsAtEnd = home.Ui().shown.size();
        };
        // The network has to be open before this point, since the stub above dereferences server,
        // network and system when a command ends the process.
        OpenNetwork();
        window = std::make_unique<fMain>(tavex::test::TestWindowContext());
        window->SetProcessEnd(&processEnd);
        InstallWindowCommands(*window);
    }

    void TearDown() override {
        // The window goes before the states it works on are reset and before its save view is
        // taken out of the shared save state.
        window.reset();
        save::InstallSaveView(tavex::test::Save(), tavex::test::Model(), nullptr);
        tavex::test::Model() = model::ModelState{};
        tavex::test::Network() = network::NetworkState{};
        tavex::test::Language().UiText = savedTexts_;
    }

    // Opens the network, or opens it again after an end of the plug-in closed it.
    void OpenNetwork() {
        // Server and network are created only on the first call. A later call finds the server
        // closed by an end of the plug-in, opens it again and fetches the same network by name.
        if (!server) {
            server = lns::ObjectServer::Create();
            server->Open();
            server->CreateNetwork("Net");
        }
        if (!server->IsOpen()) server->Open();
        network = server->Networks()->Item("Net");
        network->Open();
        system = network->Systems()->Item(1);
        system->Open();
        network::NetworkState& net = tavex::test::Network();
        net.ObjectServer = server;
        net.CurrentNetwork = network;
        net.CurrentSystem = system;
        // Network objects and open flags are set together, as the code that ends the plug-in is
        // judged by both.
        net.ServerOpen = net.NetworkOpen = true;
    }

    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& box : home.Ui().shown) texts.push_back(box.text);
        return texts;
    }

    // The markers are drawn from their palette: the Window role fills the shape and the WindowText
    // role draws its border.
    QColor Fill(QFrame* shape) { return shape->palette().color(QPalette::Window); }
    QColor Border(QFrame* shape) { return shape->palette().color(QPalette::WindowText); }

    tavex::test::TempHome home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    ProcessEndStub processEnd;
    // Declared after processEnd, whose address the window holds, so the window is destroyed first
    // even without TearDown.
    std::unique_ptr<fMain> window;
    int ended = 0;
    // Starts as true, so a test that expects LNS closed at the end fails if the end was never
    // reached.
    bool lnsOpenAtEnd = true;
    std::size_t questionsAtEnd = 0;

  private:
    std::map<int, std::string> savedTexts_;
};

TEST_F(WindowCommandsTest, InvalidLockHoldsTreeAndSaveCommandsUntilCorrected) {
    tavex::test::Model().ChangeCount = 2;
    // A second argument of 0 takes the lock and -1 releases it, as the second call below does.
    widgets::SetInvalidLock(window->InvalidInputLock(), 0, 0);
    EXPECT_FALSE(window->TreeView1->isEnabled());
    EXPECT_FALSE(window->mnuDataCpWrite->isEnabled());
    EXPECT_FALSE(window->imgToolbarLNSsave->isEnabled());
    EXPECT_TRUE(window->mnuDataCpRead->isEnabled());
    EXPECT_TRUE(window->imgToolbarLNSload->isEnabled());

    // Qt ignores a trigger or click on a disabled action or button, so these two lines test the
    // controls. The direct SaveCommand call after them tests the command's own refusal.
    window->mnuDataCpWrite->trigger();
    window->imgToolbarLNSsave->click();
    EXPECT_EQ(SaveCommand(*window).Outcome, save::SaveOutcome::Refused) << "whoever asks";
    EXPECT_EQ(tavex::test::Model().ChangeCount, 2) << "no save while a value is invalid";

    widgets::SetInvalidLock(window->InvalidInputLock(), -1, 0);
    EXPECT_TRUE(window->TreeView1->isEnabled());
    EXPECT_TRUE(window->mnuDataCpWrite->isEnabled());
    EXPECT_TRUE(window->imgToolbarLNSsave->isEnabled());
    window->mnuDataCpWrite->trigger();
    // The count of 2 was set by hand and no entry really differs, so the recount after the save
    // arrives at 0.
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0) << "the save ran and recounted";
}

TEST_F(WindowCommandsTest, CounterAndMarkerFollowTheCount) {
    auto& m = tavex::test::Model();
    m.CurrentModule = -1;
    model::CpEntry& entry = m.Device.MaxRndmDly;
    // Working value and device value start equal, so the entry counts as unchanged. Storing 6
    // makes the two differ and gives 1; storing 5 again makes them match and gives 0.
    entry.Value = entry.DeviceValue = "5";
    EXPECT_EQ(window->lblChangeCount[1]->text(), "0");

    model::StoreWorkingValue(window->DeviceContext(), entry, "6", model::CompareAs::Text, -1);
    EXPECT_EQ(window->lblChangeCount[1]->text(), "1");
    EXPECT_EQ(Fill(window->shpUnsavedChanges[1]), kRed);

    model::StoreWorkingValue(window->DeviceContext(), entry, "5", model::CompareAs::Text, -1);
    // With no changes, fill and border both take the button colour, so the marker blends into the
    // window instead of being hidden.
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(window->lblChangeCount[1]->text(), "0");
    EXPECT_EQ(Fill(window->shpUnsavedChanges[1]), face);
    EXPECT_EQ(Border(window->shpUnsavedChanges[1]), face);

    model::StoreWorkingValue(window->DeviceContext(), entry, "6", model::CompareAs::Text, -1);
    // The entry still differs from its device value here, so the label and the marker can only be
    // following the reset.
    model::ResetChangeCount(tavex::test::Model());  // what a load does
    EXPECT_EQ(window->lblChangeCount[1]->text(), "0");
    EXPECT_EQ(Fill(window->shpUnsavedChanges[1]), face);
}

// Each case leaves through the menu with two unsaved changes. The first box is about the
// modifications: a pending invalid value gives only a notice, as it cannot be saved, otherwise the
// user may save. The second box appears only while directors are connected, and its No stops the
// exit. Saving is not undone by that No.
TEST_F(WindowCommandsTest, ExitAsksInOrderAndEndsOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool invalidPending;
        int directors;
        std::vector<Answer> answers;
        std::vector<std::string> boxes;
        bool saved;
        bool ended;
    };
    // Both director questions share this ending. For three directors the box reads 3 directors are
    // using this plug-in, followed by the warning and the question; for one director a sentence of
    // its own takes the place of the number.
    const std::string tail = "  " + T(5330) + "  " + T(5331);
    const Case cases[] = {
        {"invalid value pending, director answered No",
         true,
         1,
         {Answer::Ok, Answer::No},
         {T(5324), T(5329) + tail},
         false,
         false},
        {"unsaved changes saved, three directors answered No",
         false,
         3,
         {Answer::Yes, Answer::No},
         {T(5323), "3" + T(5332) + tail},
         true,
         false},
        {"unsaved changes not saved, no director", false, 0, {Answer::No}, {T(5323)}, false, true},
        {"saved, director answered Yes",
         false,
         1,
         {Answer::Yes, Answer::Yes},
         {T(5323), T(5329) + tail},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that ended the process leaves these flags set, and a later exit would then do
        // nothing.
        window->State().Lifecycle.Ending = window->State().Lifecycle.ProcessEnded = false;
        ended = 0;
        home.Ui().shown.clear();
        home.Ui().answers.assign(c.answers.begin(), c.answers.end());
        tavex::test::Model().ChangeCount = 2;
        widgets::SetInvalidLock(window->InvalidInputLock(), c.invalidPending ? 0 : -1,
                                c.invalidPending ? 0 : 99);
        tavex::test::Network().DirectorCount = static_cast<std::int16_t>(c.directors);
        // An ended case has closed LNS, so the next one needs it open again or its check of the
        // closing would prove nothing.
        if (!server->IsOpen()) OpenNetwork();

        window->mnuExit->trigger();

        EXPECT_EQ(ShownTexts(), c.boxes);
        EXPECT_EQ(tavex::test::Model().ChangeCount == 0, c.saved);
        EXPECT_EQ(ended, c.ended ? 1 : 0);
        // Looked at only after an end, because otherwise the flag still holds its value from an
        // earlier case or its start value.
        if (c.ended) {
            EXPECT_FALSE(lnsOpenAtEnd);
        }
        const auto& shown = home.Ui().shown;
        if (c.invalidPending) {
            EXPECT_EQ(shown.front().icon, ui::Icon::Critical);
        }
        // The director question comes last, and No is its default, so a hasty Enter keeps the
        // plug-in running.
        if (c.directors > 0) {
            EXPECT_EQ(shown.back().title, "KRB_TAVEX");
            EXPECT_EQ(shown.back().defaultButton, Answer::No);
            EXPECT_EQ(shown.back().icon, ui::Icon::None);
        }
    }
}

TEST_F(WindowCommandsTest, ClosingWithDirectorsAliveOnlyHides) {
    window->show();
    tavex::test::Model().ChangeCount = 2;
    tavex::test::Network().DirectorCount = 1;
    home.Ui().answers.assign({Answer::No});
    // True goes with a close that does not go through: the window is hidden but kept, because a
    // director still needs the plug-in and its open network.
    EXPECT_TRUE(QueryUnload(*window, UnloadMode::User));
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{T(5323)});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(system->IsOpen());
}

TEST_F(WindowCommandsTest, ClosingWithoutDirectorsClosesLnsThenEnds) {
    window->show();
    tavex::test::Model().ChangeCount = 2;
    home.Ui().answers.assign({Answer::No});
    // Takes the way of the window's own close button, so the close event has to lead to the same
    // question and the same end as the exit command.
    window->close();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{T(5323)});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(lnsOpenAtEnd);
}

// The order checked here is download dialog, then LNS, then the process. No box may appear,
// although unsaved changes and an invalid value are both pending, and a second end must have no
// effect.
TEST_F(WindowCommandsTest, EndPlugInClosesLnsFirstAndAsksNothing) {
    window->show();
    tavex::test::Model().ChangeCount = 2;  // would be asked about on any other way out
    widgets::SetInvalidLock(window->InvalidInputLock(), 0, 0);
    window->State().Lifecycle.StartedAsServer = true;
    // The dialog has no parent, so it cannot be found among the window's children; its object name
    // identifies it.
    QWidget download;
    download.setObjectName("dlgDownload");
    download.show();
    struct Closer : DownloadDialogCloser {
        QWidget* expected = nullptr;
        // A local struct cannot reach the fixture's members, so the check for open LNS is passed
        // in as a function.
        std::function<bool()> lnsOpen;
        int closed = 0;
        void CloseDownloadDialog(QWidget& dialog) override {
            EXPECT_EQ(&dialog, expected);
            EXPECT_TRUE(lnsOpen()) << "the download ends before LNS is closed";
            ++closed;
            dialog.close();
        }
    } closer;
    closer.expected = &download;
    closer.lnsOpen = [this] { return system->IsOpen(); };
    window->SetDownloadCloser(&closer);

    EndPlugIn(*window);
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(lnsOpenAtEnd);
    EXPECT_EQ(questionsAtEnd, 0u);
    EXPECT_TRUE(home.Ui().shown.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(tavex::test::Network().NetworkOpen);

    // Both ways out are tried once more on a plug-in that has already ended. The count of ends
    // stays at 1 and still nothing is asked.
    EndPlugIn(*window);  // the last object's release after Exit
    window->close();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(WindowCommandsTest, EndPlugInWithoutNetworkStillEnds) {
    tavex::test::Network() = network::NetworkState{};
    // Only the end is checked. The fixture's own server stays open here, because the blank network
    // state no longer leads to it.
    EndPlugIn(*window);
    EXPECT_EQ(ended, 1);
}

TEST_F(WindowCommandsTest, ReadAnsweredNoChangesNothing) {
    tavex::test::Model().ChangeCount = 2;
    // Puts 2 on the label as well, so the last check can tell an untouched label from one set back
    // to 0.
    ShowChangeCount(*window, 2);
    home.Ui().answers.assign({Answer::No});
    window->mnuDataCpRead->trigger();
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    const auto& box = home.Ui().shown.front();
    EXPECT_EQ(box.text, T(5326) + "\r\n\r\n" + T(5327));
    EXPECT_EQ(box.title, T(5328));
    EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(box.icon, ui::Icon::Warning);
    EXPECT_EQ(box.defaultButton, Answer::Yes);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 2);
    EXPECT_EQ(window->lblChangeCount[1]->text(), "2");
}

TEST_F(WindowCommandsTest, FailedReloadIsReportedAndDropsTheTree) {
    window->AddTreeNode(nullptr, "DEV", "Device");
    // The lock is taken on purpose: if it outlived the dropped tree, no control would be left in
    // which the user could correct the value.
    widgets::SetInvalidLock(window->InvalidInputLock(), 0, 0);
    home.Ui().answers.assign({Answer::Yes, Answer::Ok});
    window->mnuDataCpRead->trigger();  // no device to read from
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(home.Ui().shown[1].icon, ui::Icon::Critical);
    EXPECT_EQ(window->TreeView1->topLevelItemCount(), 0);
    // No editor of the dropped model is left, so no box of it holds the lock any more.
    EXPECT_EQ(window->InvalidInputLock().InvalidValueLock, 0);
    // The window itself is never shown in this test, so isVisible would be false for every panel.
    // isVisibleTo asks whether the panel would show together with the window.
    EXPECT_TRUE(window->Panel(PanelId::DEV)->isVisibleTo(window.get()));
}

TEST_F(WindowCommandsTest, NothingStartsWhileBusy) {
    tavex::test::Model().ChangeCount = 2;
    // The guard marks the program as busy until the end of the test, so it covers every call
    // below. No answers are scripted, since no question may come up.
    ui::BusyGuard busy;
    window->mnuExit->trigger();
    window->mnuDataCpRead->trigger();
    window->mnuDataCpWrite->trigger();
    EXPECT_EQ(SaveCommand(*window).Outcome, save::SaveOutcome::Refused);
    // True refuses the unload here too, and unlike with a director alive, the user is not asked
    // about the changes either.
    EXPECT_TRUE(QueryUnload(*window, UnloadMode::Code));
    EXPECT_TRUE(home.Ui().shown.empty());
    EXPECT_EQ(tavex::test::Model().ChangeCount, 2);
    EXPECT_EQ(ended, 0);
}

TEST_F(WindowCommandsTest, ServiceItemIsDisabledWhileItsDialogRuns) {
    int shown = 0;
    // The step stands in for the real dialog and looks at the menu item from inside, while the
    // command is still running.
    window->State().CommandSteps.ShowServiceDialog = [&](fMain& w) {
        ++shown;
        EXPECT_FALSE(w.mnuExtrasExplMsg[0]->isEnabled());
    };
    window->mnuExtrasExplMsg[0]->setEnabled(true);
    window->mnuExtrasExplMsg[1]->trigger();
    EXPECT_EQ(shown, 0);
    window->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(window->mnuExtrasExplMsg[0]->isEnabled());
    // The step refers to the local counter, which ends with this test, while the window lives on
    // until TearDown.
    window->State().CommandSteps = {};
}

TEST_F(WindowCommandsTest, SaveViewShowsWaitWindowAndIndicator) {
    save::SaveView& view = *tavex::test::Save().View;

    view.OpenWaitWindow("KRB_TAVEX - Saving to LNS", "Saving data to LNS. Please wait . . .");
    // Found by object name among the window's descendants, so the wait dialog has to belong to
    // this window.
    auto* wait = window->findChild<QDialog*>("dlgReloadWait");
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->windowTitle(), "KRB_TAVEX - Saving to LNS");
    EXPECT_EQ(wait->findChild<QLabel*>("lblReloadWaitTip")->text(), "Saving data to LNS. Please wait . . .");
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    view.ShowWriteIndicator(true, save::IndicatorColour::Red);
    // isHidden tells whether the shape itself was hidden. isVisible would be false in both states,
    // because the window is not shown.
    EXPECT_FALSE(window->shpUnsavedChanges[0]->isHidden());
    EXPECT_EQ(Fill(window->shpUnsavedChanges[0]), kRed);
    view.ShowWriteIndicator(false, save::IndicatorColour::Yellow);
    EXPECT_TRUE(window->shpUnsavedChanges[0]->isHidden());
    EXPECT_TRUE(window->lblChangeCount[0]->isHidden());

    view.CloseWaitWindow();
    // The dialog is asked again after closing, so closing has to hide it and not delete it at
    // once.
    EXPECT_FALSE(wait->isVisible());
    // Override cursors form a stack in Qt, so this is null only if each wait cursor that was set
    // has also been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tavex::mainwindow
