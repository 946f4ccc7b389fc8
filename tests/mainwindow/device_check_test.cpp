/*
 * Runs InitDevice of the main window on generated devices and checks the state text, the state
 * code, the enabled controls and the progress messages that result. Each test makes a device the
 * current one in the shared model, arranges its state or that of the system, and calls InitDevice
 * or opens the device. Results are read from the model, the window and the scripted UI, which also
 * supplies the answers when reading the state fails.
 */
#include <QAction>

#include "device_fixture.h"
#include "mainwindow/device_check.h"
#include "support/program_states.h"

namespace tavex::mainwindow::test {
namespace {

class DeviceCheckTest : public DeviceWindowTest {
  protected:
    // Finds the button by its object name; a renamed button would give a null pointer here.
    QWidget* ModInfo() { return window.findChild<QWidget*>("cmdDEVmodInfo"); }
};

// One row of the state table: how the device is prepared and what InitDevice must leave behind.
// The code is 0 where no state was read, and only an online device has its modules read.
struct StateCase {
    const char* name;
    // Called after the device is generated and before InitDevice, so it can change the device as
    // well as the system.
    std::function<void(lns::System&, lns::AppDevice&)> arrange;
    bool commissioned;
    std::string text;
    int code;
    bool modInfoAfter;  // the module-info button, enabled before the test
    bool stateRead;     // "Reading device state . . ." was shown
    int moduleReads;
};

TEST_F(DeviceCheckTest, StateTextCodeAndControlsFollowTheDevice) {
    // Makes an arrange function that puts the device into the given state, so that the rows differ
    // only in their code.
    auto state = [](int code) { return [code](lns::System&, lns::AppDevice& d) { d.SetState(code); }; };
    auto none = [](lns::System&, lns::AppDevice&) {};
    // clang-format off
    const StateCase cases[] = {
        {"off-net",           [](lns::System& s, lns::AppDevice&) { s.SetMgmtMode(1); }, true, "Offnet", 0, false, false, 0},
        {"not commissioned",  none,     false, "Not commissioned",   0,   true,  false, 0},
        {"state unavailable", [](lns::System&, lns::AppDevice& d) { d.SetStateUnavailable(true); },
                                        true,  "?",                  0,   true,  false, 0},
        {"unconfigured",      state(2),   true, "Unconfigured",      2,   false, true,  0},
        {"applicationless",   state(3),   true, "Applicationless",   3,   false, true,  0},
        {"online",            state(4),   true, "Configured/online", 4,   true,  true,  1},
        {"offline",           state(6),   true, "Configured/offline", 6,  false, true,  0},
        {"bypass",            state(140), true, "Cnfg Bypass",       140, false, true,  0},
    };
    // clang-format on
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        lns::sim::DeviceOptions options;
        options.commissioned = c.commissioned;
        auto device = Generate("3000", c.name, options);
        // The system is shared by all rows, so the off-net mode set by the first one has to be
        // undone before the next.
        system->SetMgmtMode(0);
        c.arrange(*system, *device);
        tavex::test::Model().CurrentAppDevice = device;
        // The button starts enabled, so a disabled one afterwards is the work of this call and not
        // left over from the row before.
        ModInfo()->setEnabled(true);
        Ui().progress.clear();
        int moduleReads = 0;
        moduleInfo.run = [&] { ++moduleReads; };

        ASSERT_TRUE(window.InitDevice());
        EXPECT_EQ(tavex::test::Model().DeviceStateText, c.text);
        EXPECT_EQ(window.State().Globals.DeviceStateCode, c.code);
        EXPECT_EQ(ModInfo()->isEnabled(), c.modInfoAfter);
        EXPECT_EQ(ProgressText("Reading device state . . ."), c.stateRead);
        // The device test is announced only for a commissioned device while the system is on-net;
        // being off-net rules it out even though that row is commissioned.
        EXPECT_EQ(ProgressText("Testing device . . ."), c.commissioned && std::string(c.name) != "off-net");
        EXPECT_EQ(moduleReads, c.moduleReads);
        EXPECT_FALSE(Ui().progressOpen);
        EXPECT_TRUE(Ui().shown.empty());
    }
}

TEST(DeviceStateText, CodesOutsideTheTableReadAsQuestionMark) {
    // Codes next to known ones, such as 5 between 4 and 6 or 139 before 140, must not take on a
    // neighbour's text.
    for (int code : {0, 1, 5, 13, 139})
        EXPECT_EQ(DeviceStateTextOf(tavex::test::Language(), code), "?") << code;
}

TEST_F(DeviceCheckTest, OffNetDisablesTheServiceItems) {
    auto device = Generate("3000");
    tavex::test::Model().CurrentAppDevice = device;
    // The first pass on-net shows the items enabled, so their later disabling is due to the
    // changed mode alone.
    ASSERT_TRUE(window.InitDevice());
    EXPECT_TRUE(window.mnuExtrasExplMsg[0]->isEnabled());
    system->SetMgmtMode(1);
    ASSERT_TRUE(window.InitDevice());
    EXPECT_FALSE(window.mnuExtrasExplMsg[0]->isEnabled());
    EXPECT_FALSE(window.mnuExtrasExplMsg[1]->isEnabled());
}

TEST_F(DeviceCheckTest, AnIgnoredStateReadShowsTheErrorAndAbortStops) {
    auto device = Generate("3000");
    tavex::test::Model().CurrentAppDevice = device;
    // The fault stays in force, so the retry fails too and brings up a second box, which is
    // ignored. InitDevice then goes on with the error text in place of the state and the code 0.
    server->AddFault(
        {lns::FaultOperation::Read, device->Path(), lns::MakeLnsErrorNumber(lns::err::kDatabase)});
    Ui().answers = {ui::Answer::Retry, ui::Answer::Ignore};
    ASSERT_TRUE(window.InitDevice());
    ASSERT_EQ(Ui().shown.size(), 2u);
    EXPECT_EQ(Ui().shown[1].title, "fMain InitDevice");
    EXPECT_EQ(Ui().shown[1].icon, ui::Icon::Critical);
    EXPECT_EQ(tavex::test::Model().DeviceStateText, Ui().shown[1].text);
    EXPECT_FALSE(tavex::test::Model().DeviceStateText.empty());
    EXPECT_EQ(window.State().Globals.DeviceStateCode, 0);

    // The same fault is met again. Abort makes InitDevice return false, and the progress display
    // must be closed on this way out too.
    Ui().answers = {ui::Answer::Abort};
    EXPECT_FALSE(window.InitDevice());
    EXPECT_FALSE(Ui().progressOpen);
}

TEST_F(DeviceCheckTest, TheRootShowsAnUnknownState) {
    RegisterResources();
    auto device = Generate("0000", "Lab");
    // Set before Open, because opening reads the state that the root node and the status line
    // show.
    device->SetStateUnavailable(true);
    Open(device);
    EXPECT_EQ(window.FindTreeNode("DEV")->text(0), "Lab  [?]");
    EXPECT_EQ(window.StatusText(),
              "\"Lab\" [State: ?] - Device template: \"HV000010\" - Programm ID: 9FFB720000860400");
}

}  // namespace
}  // namespace tavex::mainwindow::test
