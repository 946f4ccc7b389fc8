/*
 * Drives the opening of a device in the main window against a simulated network and checks what
 * the user is asked and what is left behind. A test generates a device, queues the answers to the
 * expected boxes, calls Open and then reads the window, the model and the recorded boxes. The
 * model, language and catalogue state is reached through global accessors, so loops over several
 * cases reset the records they judge before each opening. The tests cover the resource look-up,
 * the online switch, unsaved or invalid values of the previous device, failures midway and a
 * second command during an opening.
 */
#include <QAction>
#include <QLabel>

#include "device_fixture.h"
#include "language/ui_text.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/tab_strip.h"
#include "support/program_states.h"
#include "widgets/marking.h"

namespace tavex::mainwindow::test {
namespace {

using ui::Answer;

// Adds the two questions most tests end with: whether the opening ran to its end, and whether the
// resource look-up took place.
class OpeningTest : public DeviceWindowTest {
  protected:
    // Both halves are needed: the tree must have its device node and the model its modules. An
    // opening that stops early leaves at least one of them missing.
    bool Opened() const {
        return window.FindTreeNode("DEV") != nullptr && !tavex::test::Model().Modules().empty();
    }
    // The look-up is recognised only by its progress text, so a change of that wording makes the
    // tests that expect no look-up pass for the wrong reason.
    bool LookUpRan() { return ProgressText("Complete DRF look-up in progress . . ."); }
};

TEST_F(OpeningTest, OpensTheDeviceWithCaptionPathStatusAndTabCaption) {
    RegisterResources();
    auto device = Generate("248A", "Room");
    Open(device);
    ASSERT_TRUE(Opened());
    EXPECT_TRUE(Ui().shown.empty());
    EXPECT_EQ(window.windowTitle(), "KRB_TAVEX  (Room)");
    // The stored path has no leading backslash; the label checked next adds one.
    EXPECT_EQ(window.State().Globals.NetworkPath, "Net\\Floor\\Room");
    EXPECT_EQ(window.lblPlugInPath->text(), "Network path:    \\Net\\Floor\\Room");
    EXPECT_EQ(window.StatusText(),
              "\"Room\" [State: Configured/online] - Device template: \"HV248A10\" - "
              "Programm ID: 9FFB72248A860400");
    EXPECT_EQ(window.PanelTabs(PanelId::DEV)->Caption(0), "Device 'Room'");
    EXPECT_EQ(window.lblDeviceTemplate->text(),
              "  Manufacturer ID:   0xFFB72   Template prefix: HV248A10   Program ID:  9FFB72248A860400");
    EXPECT_EQ(tavex::test::Model().DeviceTemplatePrefix, "HV248A10");
    EXPECT_TRUE(tavex::test::Model().SixSwitchBlocks);
    EXPECT_EQ(tavex::test::Model().CurrentAppDevice, device);
    EXPECT_EQ(window.OpenedDevice(), device);
    EXPECT_TRUE(LookUpRan());
    EXPECT_FALSE(Ui().progressOpen);
    // The window must have been busy at some time during the opening, and the depth must be back
    // at zero, which shows that begin and end calls are balanced.
    EXPECT_GE(Ui().maxBusyDepth, 1);
    EXPECT_EQ(Ui().busyDepth, 0);
    EXPECT_FALSE(window.isVisible());  // the host shows it
}

// RegisterResources is left out on purpose, which is what brings up the question. Yes opens the
// device without the look-up, No stops the opening.
TEST_F(OpeningTest, MissingResourcesAskWhetherToGoOnWithoutTheLookUp) {
    struct Case {
        Answer answer;
        bool opened;
    };
    for (const Case c : {Case{Answer::Yes, true}, Case{Answer::No, false}}) {
        SCOPED_TRACE(c.opened);
        // Boxes and progress texts are recorded across openings; clearing them lets the box count
        // and LookUpRan speak for this case alone.
        Ui().shown.clear();
        Ui().progress.clear();
        Ui().answers = {c.answer};
        auto device = Generate("3456", c.opened ? "Yes" : "No");
        Open(device);
        ASSERT_EQ(Ui().shown.size(), 1u);
        const auto& box = Ui().shown[0];
        EXPECT_EQ(box.text, language::UiText(tavex::test::Language(), 5300));
        EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(box.icon, ui::Icon::Warning);
        EXPECT_EQ(box.defaultButton, Answer::Yes);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_FALSE(LookUpRan());
        // The device becomes the current one even when the user answers No, so the current device
        // alone does not tell that an opening succeeded.
        EXPECT_EQ(tavex::test::Model().CurrentAppDevice, device);
    }
}

TEST_F(OpeningTest, ARemoteClientSkipsTheLookUp) {
    RegisterResources();
    // The resources are registered, so it is the remote flag alone that suppresses the look-up,
    // and it does so without a question.
    tavex::test::CatalogResources().RemoteClient = true;
    Open(Generate("3456"));
    EXPECT_TRUE(Opened());
    EXPECT_FALSE(LookUpRan());
    EXPECT_TRUE(Ui().shown.empty());
}

// The look-up writes the scope it found into the device's LonMark objects. With one profile in the
// added scope 6 set and another in the registered resources, the switch object ends at 6, the lamp
// object at 3, and the object whose profile neither set has keeps 0.
TEST_F(OpeningTest, LookUpSetsTheFirstScopeThatHasTheProfile) {
    AddResourceSet("Room", ProgramId("2300"), 6, {23200});
    RegisterResources({23040});
    auto device = Generate("2300");
    Open(device);
    auto objects = device->Interface()->LonMarkObjects();
    EXPECT_EQ(objects->Item("M1_SWI_1")->ResourceScope(), 6);
    EXPECT_EQ(objects->Item("M2_LMA_4")->ResourceScope(), 3);
    EXPECT_EQ(objects->Item("M1_SCE_1")->ResourceScope(), 0);  // found nowhere: kept
    EXPECT_TRUE(ProgressText("Set  M1_SWI_1  mode =  6"));
    EXPECT_TRUE(Opened());
}

// Some catalogue failures lead to the question whether to proceed, and its answer decides if the
// device opens. In the first case Ok dismisses the report and No ends the opening; in the second
// Abort ends only the look-up and Yes still opens the device.
TEST_F(OpeningTest, CatalogueFailuresOfTheLookUpAskWhetherToProceed) {
    RegisterResources();
    // Checked before a failure is planted, so that the trouble below comes from the planted
    // failures and not from unusable resources.
    ASSERT_TRUE(plugin::CheckCatalogResources(tavex::test::CatalogResources()));
    struct Case {
        const char* name;
        catalog::CatalogFailure failure;
        std::deque<Answer> answers;  // ending with the answer to the 5301 question
        // The expected box titles in order of appearance; their number also fixes how many boxes
        // may come up.
        std::vector<std::string> titles;
        bool opened;
        bool asked = true;  // the 5301 question came last
    };
    const std::string app = "KRB_TAVEX - LNS-Plug-In";
    const Case cases[] = {
        {"open fails, close fails too",
         {catalog::CatalogOperation::Open, catalog::status::kFailed},
         {Answer::Ok, Answer::No},
         {app, app},
         false},
        {"search raises, Abort",
         {catalog::CatalogOperation::Search, 1, true},
         {Answer::Abort, Answer::Yes},
         {"fMain DrfLookUp", app},
         true},
        // A file the search names but that cannot be opened is reported with its name; Ignore goes on
        // with the next scope.
        {"resource file cannot be opened",
         {catalog::CatalogOperation::OpenFile, 1, false, 1},
         {Answer::Ignore},
         {"fMain DrfLookUp"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the failure of the previous case, which could otherwise strike in this one too.
        catalog::ClearCatalogFailures();
        catalog::AddCatalogFailure(c.failure);
        Ui().shown.clear();
        Ui().answers = c.answers;
        Open(Generate("3000", c.name));
        EXPECT_EQ(ShownTitles(), c.titles);
        // The last box tells the two outcomes apart: either the 5301 question, or the report about
        // the file with no question after it.
        if (c.asked) {
            EXPECT_EQ(Ui().shown.back().text, language::UiText(tavex::test::Language(), 5301));
        } else {
            EXPECT_NE(Ui().shown.back().text.find("cannot be opened"), std::string::npos);
        }
        EXPECT_GE(catalog::CatalogCallCount(catalog::CatalogOperation::Close), 1);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_FALSE(Ui().progressOpen);
    }
    // The records still hold the last case here, so this looks at the report of the file that
    // could not be opened.
    EXPECT_EQ(Ui().shown[0].buttons, ui::Buttons::AbortRetryIgnore);
}

// The user's answer and the device's reachability together decide the state that is kept. Only a
// successful switch gives code 4, enables the module information button and reads the modules
// once; otherwise the code stays 12. The device is opened in all three cases.
TEST_F(OpeningTest, ASoftOfflineDeviceIsOfferedTheSwitchOnline) {
    RegisterResources();
    struct Case {
        const char* name;
        std::deque<Answer> answers;
        bool reachable;
        std::string stateText;
        int code;
        bool modInfo;
        int moduleReads;
    };
    const Case cases[] = {
        {"Yes", {Answer::Yes}, true, "Configured/online", 4, true, 1},
        {"No", {Answer::No}, true, "Soft offline", 12, false, 0},
        // The switch fails; Ignore makes the error the state text.
        {"Yes unreachable", {Answer::Yes, Answer::Ignore}, false, "", 12, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int moduleReads = 0;
        // The hook counts into a variable of this pass and is therefore set anew for each case.
        moduleInfo.run = [&] { ++moduleReads; };
        Ui().shown.clear();
        Ui().waitedMs = 0;
        Ui().answers = c.answers;
        lns::sim::DeviceOptions options;
        options.state = lns::device_state::kSoftOffline;
        options.reachable = c.reachable;
        auto device = Generate("3000", std::string("Workshop ") + c.name, options);
        Open(device);
        // A fatal check, because the lines below index the first box.
        ASSERT_GE(Ui().shown.size(), 1u);
        EXPECT_EQ(Ui().shown[0].text,
                  "Device state of 'Workshop " + std::string(c.name) +
                      "' is SoftOffline (12). \r\n\r\nShall the device state be switched to "
                      "configured/online?");
        EXPECT_EQ(Ui().shown[0].title,
                  "Device'Workshop " + std::string(c.name) + "   - Switch state to configured/online?");
        EXPECT_EQ(Ui().shown[0].icon, ui::Icon::Information);
        // For the unreachable device the state text is the error message itself, so it is compared
        // with the second box and the case's own stateText goes unused.
        if (c.reachable) {
            EXPECT_EQ(tavex::test::Model().DeviceStateText, c.stateText);
        } else {
            ASSERT_EQ(Ui().shown.size(), 2u);
            EXPECT_EQ(Ui().shown[1].title, "fMain InitDevice");
            EXPECT_EQ(tavex::test::Model().DeviceStateText, Ui().shown[1].text);
        }
        EXPECT_EQ(window.State().Globals.DeviceStateCode, c.code);
        EXPECT_EQ(window.findChild<QWidget*>("cmdDEVmodInfo")->isEnabled(), c.modInfo);
        if (c.modInfo) {
            EXPECT_TRUE(window.mnuExtrasExplMsg[0]->isEnabled());  // other states leave it as it was
        }
        EXPECT_EQ(moduleReads, c.moduleReads);
        // Yes brings a wait of at least one second, even if the switch then fails; No brings none
        // of that length.
        EXPECT_EQ(Ui().waitedMs >= 1000, c.answers.front() == Answer::Yes);
        EXPECT_TRUE(Opened());
    }
}

// An opening clears the previous device before it can fail, so a failure must leave an empty tree,
// no modules, no selection and the bare caption. One case ends quietly after Abort, the other
// passes the exception on to the caller.
TEST_F(OpeningTest, AnAbortedOrFailedOpeningLeavesNothingOfThePreviousDevice) {
    RegisterResources();
    struct Case {
        const char* name;
        // Plants the trouble in the device about to be opened. It takes the device as an argument
        // because a fault is tied to that device's path.
        std::function<void(lns::AppDevice&)> arrange;
        std::deque<Answer> answers;
        bool throws;
    };
    const Case cases[] = {
        {"device test aborted",
         [this](lns::AppDevice& d) {
             server->AddFault(
                 {lns::FaultOperation::Read, d.Path(), lns::MakeLnsErrorNumber(lns::err::kDatabase)});
         },
         {Answer::Abort},
         false},
        {"module information fails",
         [this](lns::AppDevice&) { moduleInfo.run = [] { throw std::runtime_error("no reply"); }; },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Generate("2233", std::string("Before ") + c.name));
        ASSERT_TRUE(Opened());
        // Selects a node so that there is a selection of the old device to be dropped.
        window.TreeView1_NodeClick(window.FindTreeNode("SWI_0_0"));
        auto next = Generate("3456", c.name);
        // Runs after the first device has opened, so that only the second opening meets the
        // trouble.
        c.arrange(*next);
        Ui().answers = c.answers;
        if (c.throws)
            EXPECT_THROW(Open(next), std::runtime_error);
        else
            EXPECT_NO_THROW(Open(next));
        EXPECT_EQ(window.TreeView1->topLevelItemCount(), 0);
        EXPECT_TRUE(tavex::test::Model().Modules().empty());
        EXPECT_EQ(window.State().Globals.SelectedNode, nullptr);
        EXPECT_EQ(window.State().Globals.DeviceStateCode, 0);
        EXPECT_FALSE(window.mnuExtrasExplMsg[0]->isEnabled());
        EXPECT_EQ(window.windowTitle(), "KRB_TAVEX");
        // The failed device, not the previous one, is current afterwards, although its modules are
        // not loaded.
        EXPECT_EQ(tavex::test::Model().CurrentAppDevice, next);
        EXPECT_FALSE(Ui().progressOpen);
        // Holds for the exception too: the busy state must be undone while the stack unwinds.
        EXPECT_EQ(Ui().busyDepth, 0);
        // Both the fault and the throwing hook have to go, or they would reach beyond their own
        // case.
        server->ClearFaults();
        moduleInfo.run = nullptr;
    }
}

TEST_F(OpeningTest, UnsavedChangesAreOfferedForSavingBeforeTheNextDevice) {
    RegisterResources();
    Open(Generate("2233", "First"));
    // Setting the count is enough to bring up the question; no value has really been edited.
    tavex::test::Model().ChangeCount = 2;
    Ui().answers = {Answer::No};
    auto second = Generate("3456", "Second");
    Open(second);
    ASSERT_EQ(Ui().shown.size(), 1u);
    EXPECT_EQ(Ui().shown[0].text, "Modifications are not saved. Do want to save modifications now?");
    EXPECT_EQ(Ui().shown[0].title, "Modifications get lost");
    EXPECT_EQ(Ui().shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(Ui().shown[0].defaultButton, Answer::Yes);
    EXPECT_EQ(tavex::test::Model().CurrentAppDevice, second);
    // No discards the changes: the count starts at zero for the new device instead of carrying
    // over the 2.
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    EXPECT_TRUE(Opened());
}

// A pending invalid value rules out saving, so the user gets a single notice to confirm instead of
// the save question. Opening the next device must then release the lock along with the tree and
// the save command it had disabled.
TEST_F(OpeningTest, AnInvalidValueOfThePreviousDeviceDoesNotLockTheNextOne) {
    RegisterResources();
    Open(Generate("2233", "First"));
    widgets::SetInvalidLock(window.InvalidInputLock(), 0, 0);
    window.TreeView1->setEnabled(false);  // as the window's lock does
    window.mnuDataCpWrite->setEnabled(false);
    Ui().answers = {Answer::Ok};
    Open(Generate("3456", "Second"));
    ASSERT_EQ(Ui().shown.size(), 1u);
    EXPECT_EQ(Ui().shown[0].text, "Invalid value(s). Modification(s) cannot be saved.");
    EXPECT_TRUE(Opened());
    EXPECT_TRUE(window.TreeView1->isEnabled());
    EXPECT_TRUE(window.mnuDataCpWrite->isEnabled());
    EXPECT_EQ(window.InvalidInputLock().InvalidValueLock, 0);
}

TEST_F(OpeningTest, ACommandArrivingDuringAnOpeningIsRefused) {
    RegisterResources();
    auto other = Generate("3000", "Other");
    bool refused = false;
    // The module information is read in the middle of an opening, which makes this hook a way to
    // send a second command at that moment. The exception is caught here because it would
    // otherwise leave the hook and make the outer opening fail as well.
    moduleInfo.run = [&] {
        try {
            Open(other);
        } catch (const std::runtime_error&) {
            refused = true;
        }
    };
    auto device = Generate("3456", "Corridor");
    Open(device);
    // Stays false both if the second command was accepted and if the hook never ran, so it proves
    // that the nested call took place.
    EXPECT_TRUE(refused);
    EXPECT_EQ(tavex::test::Model().CurrentAppDevice, device);
    EXPECT_TRUE(Opened());
}

}  // namespace
}  // namespace tavex::mainwindow::test
