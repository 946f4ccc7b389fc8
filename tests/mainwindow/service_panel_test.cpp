/*
 * Drives the main window against a simulated base module and checks the module labels, the service
 * menu behind its password, the module exchange and the firmware download. Opening a device with
 * ProcessDeviceCommand runs a detection, and its result lands in a service state shared by the
 * window, the dialogs and the assertions. A test then changes the simulated module or gives it a
 * fault and triggers Refresh or the menu. Message boxes take their answers from a queue that has
 * to be filled before the action that opens them. Password prompts and modal dialogs go through
 * replaceable functions in ServiceSteps, so a test can act as the user inside them.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidgetItemIterator>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/editor_list.h"
#include "language/message_texts.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/base_module_state.h"
#include "platform/secret/service_password.h"
#include "program_window_fixture.h"
#include "save/save_view.h"
#include "service/dialogs/dlg_modul_tausch.h"
#include "service/dialogs/frm_download_password.h"
#include "service/dialogs/frm_special_functions.h"
#include "service/download/download_log.h"
#include "service/download_dialog/dlg_download.h"
#include "service/procedure_guard.h"
#include "service/service_menu.h"
#include "service/service_state.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"

namespace tavex::mainwindow::test {
namespace {

// The program's window on a device whose base module answers through the simulated module.
class ServicePanelTest : public ProgramWindowTest {
  protected:
    // The service state is emptied before the window is built, because it outlives a single test
    // and the window must not start on an earlier test's versions or unlock. The responder has to
    // be in place before a test opens the device, since opening already sends the detection's
    // messages.
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        tavex::test::Service() = service::ServiceState{};
        MakeProgramWindow(Ui());
        server->SetMessageResponder(lns::sim::MakeBaseModuleResponder());
        // The node panel reads the object server's version.
        tavex::test::Network().ObjectServer = server;
        device = Generate("3456");
    }
    // The window goes first, while the device side it was built on still exists; the service state
    // is emptied after that, so that nothing the closing does can leave values behind for the next
    // test.
    void TearDown() override {
        CloseProgramWindow();
        tavex::test::Service() = service::ServiceState{};
        DeviceWindowTest::TearDown();
    }

    // Labels are found by their control name and index. Indexes 9 to 12 are the four module
    // positions, 13 is the CPU and 20 carries the base module's mark. The callers use the result
    // without a null check, so an index that does not exist ends the test run instead of failing
    // one expectation.
    QLabel* Label(int index) const { return main->findChild<QLabel*>(widgets::ControlName("lblDEV", index)); }
    QAbstractButton* Refresh() const {
        return main->findChild<QAbstractButton*>(QStringLiteral("cmdDEVmodInfo"));
    }
    bool BaseModuleMarked() const { return widgets::IsMarkedChanged(Label(20)); }
    QColor Background(int index) const { return Label(index)->palette().color(QPalette::Window); }
    // Does nothing unless TAVEX_SNAPSHOT_DIR is set, so an ordinary run writes no pictures.
    void Snapshot(const char* name) const {
        if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
            main->SaveScreenshot(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/" + name + ".png");
    }
    QTreeWidgetItem* Node(const QString& key) const { return main->FindTreeNode(key); }

    std::shared_ptr<lns::AppDevice> device;
};

// Goes through three detections on one device: the one at opening, one after a module was swapped,
// and one that cannot reach the device. The last must clear the four position labels and release
// both the procedure guard and the busy state, as otherwise later actions would find a procedure
// still running.
TEST_F(ServicePanelTest, RefreshShowsTheDetectedModulesAndAnUnreachableDeviceLeavesNothingRunning) {
    // More answers than the test needs, so that its result does not depend on how many boxes the
    // opening shows.
    for (int i = 0; i < 10; ++i) Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    main->show();
    ASSERT_TRUE(Refresh()->isEnabled());
    EXPECT_EQ(Refresh()->text(), "&Refresh");
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Label(13)->text(), "tavex LON QZ-CPU");
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "12");
    EXPECT_FALSE(BaseModuleMarked());
    // The panel shows the modules; the versions are the firmware information's.
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("lblDEVfirmware")), nullptr);

    // The module at position 2 swapped for a relay module: after Refresh its label is red.
    auto state = lns::sim::ReadBaseModule(*device);
    // The device was generated as 3456, so 3356 changes the second digit from 4 to 3. Position 2
    // belongs to label 10, which now reads the same as label 9 but turns red, because the device
    // was set up for another module there. Label 9 keeps its normal colour.
    state.Plugged = "3356";
    // A second change that has nothing to do with the modules: it shows that Refresh reads the
    // version again as well, from 12 to 14.
    state.MainVersion = "14";
    lns::sim::WriteBaseModule(*device, state);
    Refresh()->click();
    EXPECT_EQ(Label(10)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Background(10), QColor(255, 0, 0));
    EXPECT_EQ(Background(9), DetectedLabelColour(0));
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "14");
    Snapshot("refresh");
    // Taken after the earlier boxes, so the comparison below counts just what the unreachable
    // device causes: exactly one box.
    const auto shownBefore = Ui().shown.size();

    lns::sim::BaseModuleFault fault;
    fault.kind = lns::sim::BaseModuleFaultKind::Unreachable;
    lns::sim::WriteBaseModuleFault(*device, fault);
    Refresh()->click();
    ASSERT_EQ(Ui().shown.size(), shownBefore + 1);
    EXPECT_EQ(
        Ui().shown.back().text,
        "(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply and bus "
        "connection.");
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(Label(i)->text(), "") << i;
    EXPECT_FALSE(service::ProcedureGuard::Running(tavex::test::Service()));
    EXPECT_FALSE(ui::Ui().IsBusy());
    Snapshot("unreachable");
}

// Selecting the node panel runs a detection as long as none has succeeded for the open device.
// After a success, returning to the panel shows the stored result and leaves a new reading to the
// Refresh button, whose caption tells the two situations apart.
TEST_F(ServicePanelTest, TheNodePanelStartsADetectionUntilOneHasEndedNormally) {
    lns::sim::BaseModuleFault fault;
    fault.kind = lns::sim::BaseModuleFaultKind::StateRefused;
    // The fault is used up by the detection at opening. The node click therefore meets a module
    // that answers normally, without the test having to clear the fault.
    fault.times = 1;
    lns::sim::WriteBaseModuleFault(*device, fault);
    Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    EXPECT_EQ(Refresh()->text(), "&Read modules");
    EXPECT_EQ(Label(9)->text(), "");

    main->TreeView1_NodeClick(Node(QStringLiteral("NOD_0_0")));
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Refresh()->text(), "&Refresh");

    lns::sim::WriteBaseModule(*device, [&] {
        auto s = lns::sim::ReadBaseModule(*device);
        // Changes what a detection would find. Label 9 still showing the old module after leaving
        // the node and coming back is the proof that no second detection ran.
        s.Plugged = "0000";
        return s;
    }());
    main->TreeView1_NodeClick(Node(QStringLiteral("DEV")));
    main->TreeView1_NodeClick(Node(QStringLiteral("NOD_0_0")));
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
}

}  // namespace
}  // namespace tavex::mainwindow::test

namespace tavex::mainwindow::test {
namespace {

// Adds the service menu's entry points to the panel fixture and lets a test replace the password
// prompt and the modal display with its own functions.
class ServiceMenuTest : public ServicePanelTest {
  protected:
    void SetUp() override {
        ServicePanelTest::SetUp();
        saved = main->State().ServiceSteps;
    }
    void TearDown() override {
        // The tests install lambdas that refer to their own local variables, which are gone by
        // now. Putting the saved steps back before the base class closes the window keeps the
        // closing from calling into them.
        main->State().ServiceSteps = saved;
        ServicePanelTest::TearDown();
    }
    // Sends the press straight to the picture, so it works even when the window is not shown. The
    // button is passed twice: once as the cause of the event and once as the buttons held down.
    void PressOnBaseModule(Qt::MouseButton button, Qt::KeyboardModifiers keys) {
        auto* picture = main->findChild<QWidget*>(QStringLiteral("imgBcLon"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                          button, button, keys);
        QApplication::sendEvent(picture, &press);
    }
    ServiceWindowSteps saved;
};

// The gesture is the right button with Ctrl and no other modifier. Ctrl with Shift, the left
// button with Ctrl, and the right button alone are tried first and must not prompt, so the count
// of 1 belongs to the exact combination.
TEST_F(ServiceMenuTest, TheGestureOpensThePromptOnlyWhileModuleDetectionIsPossible) {
    int prompts = 0;
    main->State().ServiceSteps.AskPassword = [&](QWidget*) {
        ++prompts;
        // Refusing the password keeps the menu and dialogs out of this test; the number of prompts
        // is all it looks at.
        return false;
    };
    Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    ASSERT_TRUE(Refresh()->isEnabled());
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    PressOnBaseModule(Qt::LeftButton, Qt::ControlModifier);
    PressOnBaseModule(Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(prompts, 0);
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(prompts, 1);
    // A disabled Refresh button stands for a moment in which no detection is possible: the gesture
    // that just worked must then do nothing, and the count stays at 1.
    Refresh()->setEnabled(false);
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(prompts, 1);
}

// One download dialog per device: a second gesture, or the menu's download button, brings the open
// one forward; the gesture asks for the password once.
TEST_F(ServiceMenuTest, OneDownloadDialogAtATime) {
    for (int i = 0; i < 10; ++i) Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    main->show();
    int prompts = 0;
    main->State().ServiceSteps.AskPassword = [&](QWidget*) {
        ++prompts;
        tavex::test::Service().ServiceUnlocked = true;
        return true;
    };
    // Searches the application's top-level windows because the download dialog is not modal here.
    // A minimized window still counts as visible in Qt, so the minimized dialog stays in the list
    // and its state has to be checked separately.
    auto open = [] {
        std::vector<service::download_dialog::dlgDownload*> dialogs;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<service::download_dialog::dlgDownload*>(w); d && d->isVisible())
                dialogs.push_back(d);
        return dialogs;
    };
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(prompts, 1);
    service::download_dialog::dlgDownload* first = open().front();
    // Minimized so that bringing the dialog forward has a visible effect; without this, a gesture
    // that did nothing would pass as well.
    first->showMinimized();
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(open().front(), first);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(prompts, 1);

    int menus = 0, modalDownloads = 0;
    bool menuClosed = false;
    // Stands in for running a dialog modally: it clicks the download button and then reads the
    // menu's result, which must be Accepted, so the menu has closed itself. A download dialog
    // arriving here would be a second one beside the open one, hence the expected count of 0.
    main->State().ServiceSteps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            ++menus;
            menu->cmdSpecialFunctions[2]->click();
            menuClosed = menu->result() == QDialog::Accepted;
        } else if (qobject_cast<service::download_dialog::dlgDownload*>(&dialog)) {
            ++modalDownloads;
        }
    };
    main->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(menuClosed);
    EXPECT_EQ(modalDownloads, 0);
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(open().front(), first);
    EXPECT_EQ(prompts, 2);  // the one before the menu

    first->cmdExit->click();
    // Lets the events left by the closing run before the open dialogs are counted.
    QApplication::processEvents();
    EXPECT_TRUE(open().empty());
    // With no dialog open the gesture asks again, although the service state is still unlocked
    // from the earlier prompts. This makes the third prompt: first gesture, menu, and this one.
    PressOnBaseModule(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(open().size(), 1u);
    EXPECT_EQ(prompts, 3);
    // Closes the dialog this gesture opened, so that it does not outlive the test's window.
    open().front()->cmdExit->click();
}

// What the service functions show of the open device: the firmware information's text, the module
// exchange's detected modules, pictures, mapping and order, and the download dialog's device side.
struct ServiceView {
    std::string firmware;
    std::array<std::string, 4> plugged;
    std::array<bool, 4> pictures{};
    std::array<bool, service::ModuleExchangeGrid::kBoxes> checked{};
    std::string changeString;
    std::string deviceMain;
    std::string deviceBoot;
};

// The host opens a second device whose detection fails: the service functions show nothing of the
// first device, as for the first device of a process, and the password's unlock stays.
TEST_F(ServiceMenuTest, ASecondDeviceWhoseDetectionFailsShowsNothingOfTheFirst) {
    struct Case {
        const char* name;
        lns::sim::BaseModuleFault fault;
        // The versions the second device answered with; empty: none came.
        const char* main;
        const char* boot;
        const char* deviceMain;
        const char* deviceBoot;
    };
    const Case cases[] = {
        {"unreachable", {lns::sim::BaseModuleFaultKind::Unreachable}, "", "", "V0.0", "V0.0"},
        {"no data on 25h", {lns::sim::BaseModuleFaultKind::NoData, 0x25, 1}, "15", "04", "V1.5", "V0.4"},
    };
    const language::LanguageTexts texts(tavex::test::Language());
    // The expected text comes from the same function the menu uses, fed with a fresh state that
    // holds just the two versions. An empty version stands for one that was never read. The
    // parameter main hides the window member of the same name inside this lambda.
    auto firmwareText = [&](const std::string& main, const std::string& boot, const std::string& name) {
        service::ServiceState read;
        read.MainFirmwareVersion = main;
        read.BootFirmwareVersion = boot;
        return service::FirmwareInfoBox(read, texts, name).text;
    };
    // A device that has answered nothing: the grid's design captions, no picture, no mapping and the
    // grid's design order.
    ServiceView nothingRead;
    const service::ModuleExchangeGrid unread;
    for (int p = 0; p < 4; ++p) nothingRead.plugged[p] = unread.PluggedCaption(p);
    nothingRead.changeString = unread.ChangeString();

    // Room holds its modules in the order 1023.
    auto first = lns::sim::ReadBaseModule(*device);
    // One byte for each position: 01 00 02 03 becomes the order 1023, which differs from the
    // design order, so leftovers of this device are recognisable on the next one.
    first.OrderBytes = "01000203";
    lns::sim::WriteBaseModule(*device, first);

    main->State().ServiceSteps.AskPassword = [](QWidget*) {
        tavex::test::Service().ServiceUnlocked = true;
        return true;
    };
    ServiceView view;
    bool choose = false;
    // Buttons of the menu open further dialogs through this same function, so one trigger of the
    // menu passes through the firmware box, the exchange grid and the download dialog, and each
    // branch fills its part of the view.
    main->State().ServiceSteps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            // Emptied first, so that the last box shown afterwards is the one this button opened
            // and not a message from the detection.
            Ui().shown.clear();
            menu->cmdSpecialFunctions[0]->click();
            view.firmware = Ui().shown.empty() ? "(no box)" : Ui().shown.back().text;
            menu->cmdSpecialFunctions[1]->click();
            menu->cmdSpecialFunctions[2]->click();
            menu->cmdSpecialFunctions[3]->click();
        } else if (auto* grid = qobject_cast<service::dialogs::dlgModulTausch*>(&dialog)) {
            for (int p = 0; p < 4; ++p) {
                view.plugged[p] = grid->lblModulGesteckt[p]->text().toStdString();
                view.pictures[p] = !grid->imgModul[p]->pixmap().isNull();
            }
            for (int box = 0; box < service::ModuleExchangeGrid::kBoxes; ++box)
                view.checked[box] = grid->chkSlot[box]->isChecked();
            view.changeString = grid->txtChangeString->text().toStdString();
            // On the first device the user starts another order and leaves it unsent.
            if (choose)
                for (int box : {4, 1, 0, 5}) grid->chkSlot[box]->click();
            // Cancelling sends nothing to the module, so an order chosen just before remains a
            // mere choice in the service state.
            grid->cmdCancel->click();
        } else if (auto* download = qobject_cast<service::download_dialog::dlgDownload*>(&dialog)) {
            view.deviceMain = download->lblTiVersionDevice[1]->text().toStdString();
            view.deviceBoot = download->lblTiVersionDevice[3]->text().toStdString();
            download->cmdExit->click();
        }
    };
    auto look = [&](bool chooseAnOrder) {
        // Starts from an empty view, so a dialog that fails to open leaves blanks instead of the
        // values read on the previous device.
        view = ServiceView{};
        choose = chooseAnOrder;
        main->mnuExtrasExplMsg[0]->trigger();
        QApplication::processEvents();
        return view;
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 20; ++i) Ui().answers.push_back(ui::Answer::Ok);
        // Opens the first device again for each case, so the second case also starts from a device
        // whose data was fully read.
        host->ProcessDeviceCommand(device, {});
        const ServiceView room = look(true);
        // These are assertions that stop the test, because the comparisons further down mean
        // something only if the first device really showed data that could be carried over.
        ASSERT_EQ(room.firmware, firmwareText("12", "03", "Room"));
        ASSERT_EQ(room.plugged[3], "QZ-SS4");
        ASSERT_TRUE(room.checked[4]);  // slot 1 on position 2
        ASSERT_EQ(room.changeString, "1023");
        ASSERT_EQ(room.deviceMain, "V1.2");
        // The order left unsent: boxes 4 and 1 carry the 1023 of the device, so clicking unticks
        // them, and 0 and 5 ticked instead give 0123. It is still in the service state after
        // Cancel and must be gone once the second device is open.
        ASSERT_EQ(tavex::test::Service().NewModuleOrder, "0123");
        ASSERT_TRUE(tavex::test::Service().ServiceUnlocked);

        auto small = Generate("3400", std::string("Small ") + c.name);
        auto state = lns::sim::ReadBaseModule(*small);
        // These versions differ from the first device's 12 and 03. In the case where the fault
        // hits just command 25h they still arrive, and 15 and 04 appear as V1.5 and V0.4; with the
        // device unreachable both stay empty and appear as V0.0.
        state.MainVersion = "15";
        state.BootVersion = "04";
        lns::sim::WriteBaseModule(*small, state);
        lns::sim::WriteBaseModuleFault(*small, c.fault);
        host->ProcessDeviceCommand(small, {});
        // The failed detection does not keep the device from becoming the current one, so what the
        // dialogs show next is said about this device.
        ASSERT_EQ(tavex::test::Model().CurrentAppDevice, small);
        EXPECT_TRUE(tavex::test::Service().ServiceUnlocked);

        const ServiceView shown = look(false);
        EXPECT_EQ(shown.firmware, firmwareText(c.main, c.boot, small->Name()));
        EXPECT_EQ(shown.plugged, nothingRead.plugged);
        EXPECT_EQ(shown.pictures, nothingRead.pictures);
        EXPECT_EQ(shown.checked, nothingRead.checked);
        EXPECT_EQ(shown.changeString, nothingRead.changeString);
        EXPECT_EQ(shown.deviceMain, c.deviceMain);
        EXPECT_EQ(shown.deviceBoot, c.deviceBoot);
        EXPECT_EQ(tavex::test::Service().NewModuleOrder, "");
    }
}

// What a technician does on the demo device: the password the installation provisioned opens the
// menu, two modules are swapped in the grid and sent, and Refresh shows the new order.
TEST_F(ServiceMenuTest, SwappingTwoModulesThroughTheMenu) {
    ASSERT_TRUE(secret::StoreServicePassword("servicepwd", 1000));
    for (int i = 0; i < 10; ++i) Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    // Runs the real password dialog without displaying it: the text is filled in, the OK handler
    // is called directly, and the unlock it leaves in the service state decides the result.
    main->State().ServiceSteps.AskPassword = [](QWidget* parent) {
        service::dialogs::frmDownloadPassword prompt(tavex::test::Service(), tavex::test::Language(), parent);
        prompt.txtPassword->setText(QStringLiteral("servicepwd"));
        prompt.cmdOK_Click();
        return tavex::test::Service().ServiceUnlocked;
    };
    int menus = 0;
    main->State().ServiceSteps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            ++menus;
            EXPECT_TRUE(menu->cmdSpecialFunctions[2]->isEnabled());  // the download dialog is there
            menu->cmdSpecialFunctions[1]->click();
        } else if (auto* grid = qobject_cast<service::dialogs::dlgModulTausch*>(&dialog)) {
            // The module starts in the order 0123, with boxes 0 and 5 ticked for the first two
            // positions. Clicking unticks these two, then ticks 4 and 1, which swaps the two
            // modules and gives 1023.
            for (int box : {0, 5, 4, 1}) grid->chkSlot[box]->click();
            if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
                grid->grab().save(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/exchange.png");
            grid->cmdOK->click();
        }
    };
    main->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(menus, 1);
    // Checked before and after Refresh: first the order the exchange left in the service state,
    // then the order read back from the module, which shows that the exchange really reached it.
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "1023");
    EXPECT_TRUE(main->mnuExtrasExplMsg[0]->isEnabled());

    Refresh()->click();
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "1023");
    EXPECT_EQ(Background(13), QColor(255, 201, 56));
    EXPECT_EQ(Background(9), QColor(255, 0, 0));
    Snapshot("after-exchange");

    // A wrong password opens nothing.
    main->State().ServiceSteps.AskPassword = [](QWidget*) { return false; };
    main->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(menus, 1);

    // Looks at what was stored on disk. The second expectation also guards the first: a file that
    // could not be read would give an empty text, in which the plain password is naturally not
    // found.
    std::ifstream registry(home.Root() / "registry" / "HKLM.reg");
    std::stringstream text;
    text << registry.rdbuf();
    EXPECT_EQ(text.str().find("servicepwd"), std::string::npos);
    EXPECT_NE(text.str().find("pbkdf2-sha256$"), std::string::npos);
}

// A module exchange with a failed step: the row of detected modules shows what the device holds,
// as a Refresh shows it afterwards, and no box carries a text of the program's inside.
TEST_F(ServiceMenuTest, AnExchangeWithAFailedStepShowsTheOrderTheDeviceHolds) {
    using Kind = lns::sim::BaseModuleFaultKind;
    struct Case {
        const char* name;
        lns::sim::BaseModuleFault fault;
        // Set on the module while the exchange's first box is open.
        std::optional<lns::sim::BaseModuleFault> thenFault;
        // The order bytes the simulated module must hold after the exchange. The module is
        // prepared with 03020100, so that value means the write changed nothing, while FFFFFFFF
        // shows that it went through.
        const char* held;
        // The full list of message boxes in order. In the second case the first box comes from the
        // wrong code, where 37 is 25h in decimal, and the other two come from the fault set while
        // that box was open, each naming its error 1026.
        std::vector<std::string> boxes;
    } cases[] = {
        {"the reading fails, the write succeeds",
         {Kind::NoData, 0x25, 1},
         {},
         "FFFFFFFF",
         {"(modTausch) No data while module identification "}},
        {"the reading succeeds, the write fails",
         {Kind::WrongCode, 0x25, 1},
         lns::sim::BaseModuleFault{Kind::Error, 0x25, -1, 1026},
         "03020100",
         {"(modTausch) Wrong command while module identification (tx: 37 / rx: 48)",
          "(modTausch) Error while module switch startup (int):  1026 / The message to 'Room' failed",
          "(modTausch) Error sending module switch data (int):  1026 / The message to 'Room' failed"}},
    };
    main->State().ServiceSteps.AskPassword = [](QWidget*) {
        tavex::test::Service().ServiceUnlocked = true;
        return true;
    };
    main->State().ServiceSteps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            menu->cmdSpecialFunctions[1]->click();
        } else if (auto* grid = qobject_cast<service::dialogs::dlgModulTausch*>(&dialog)) {
            // Every module back to its own position.
            grid->cmdClearAll->click();
            for (int box : {0, 5, 10, 15}) grid->chkSlot[box]->click();
            grid->cmdOK->click();
        }
    };
    // Captures text and background of labels 9 to 13, so two moments can be compared without
    // spelling out the expected colours.
    auto row = [this] {
        std::vector<std::pair<std::string, std::string>> shown;
        for (int i = 9; i <= 13; ++i)
            shown.emplace_back(Label(i)->text().toStdString(), Background(i).name().toStdString());
        return shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The modules plugged in reverse order: the opening's detection shows them red.
        auto state = lns::sim::ReadBaseModule(*device);
        state.OrderBytes = "03020100";
        lns::sim::WriteBaseModule(*device, state);
        // The detection at opening has to succeed, because the case is built on its result:
        // reversed modules, a red label and the order 3210.
        lns::sim::WriteBaseModuleFault(*device, {});
        for (int i = 0; i < 10; ++i) Ui().answers.push_back(ui::Answer::Ok);
        main->ProcessDeviceCommand(device, {});
        ASSERT_EQ(Background(9), QColor(255, 0, 0));
        ASSERT_EQ(tavex::test::Service().ModuleOrder, "3210");

        lns::sim::WriteBaseModuleFault(*device, c.fault);
        Ui().shown.clear();
        // Works once: the first box switches the module to the second fault and then removes this
        // hook, so later boxes leave the fault as it is.
        Ui().whileOpen = [&](const ui::MessageBoxRequest&) {
            if (c.thenFault) lns::sim::WriteBaseModuleFault(*device, *c.thenFault);
            Ui().whileOpen = nullptr;
        };
        main->mnuExtrasExplMsg[0]->trigger();
        // Removes the hook even if no box was opened, since it refers to the case of this loop
        // pass.
        Ui().whileOpen = nullptr;
        EXPECT_EQ(lns::sim::ReadBaseModule(*device).OrderBytes, c.held);
        std::vector<std::string> boxes;
        for (const auto& box : Ui().shown) boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.boxes);
        const auto afterExchange = row();
        Snapshot(c.thenFault ? "exchange-write-failed" : "exchange-read-failed");

        // Refresh needs a module that answers, and the second case's fault is not used up by a
        // single message. The row it then reads is the reference for the row the exchange left
        // behind.
        lns::sim::WriteBaseModuleFault(*device, {});
        Refresh()->click();
        EXPECT_EQ(afterExchange, row());
    }
}

// A technician loads the demo firmware through the menu: Refresh then shows the version the module
// reports; a wrong echo set on the module aborts the next download, which still leaves its log.
TEST_F(ServiceMenuTest, LoadingTheDemoFirmwareThroughTheMenu) {
    for (int i = 0; i < 20; ++i) Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    main->State().ServiceSteps.AskPassword = [](QWidget*) {
        tavex::test::Service().ServiceUnlocked = true;
        return true;
    };
    const auto demo = std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43";
    int downloads = 0;
    std::string shownVersion;
    // One function serves both levels: the menu branch opens the download, whose dialog arrives in
    // the second branch, where the file is chosen, loaded and the shown version noted before the
    // dialog closes.
    main->State().ServiceSteps.ShowModal = [&](QDialog& dialog) {
        if (auto* menu = qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) {
            // The button's own password prompt is modal; what follows it is opening the dialog.
            EXPECT_TRUE(menu->cmdSpecialFunctions[2]->isEnabled());
            main->State().ServiceSteps.OpenDownload(menu);
        } else if (auto* download = qobject_cast<service::download_dialog::dlgDownload*>(&dialog)) {
            ++downloads;
            // The menu entry is locked while the download dialog is open and has to be available
            // again once the trigger returns.
            EXPECT_FALSE(main->mnuExtrasExplMsg[0]->isEnabled());
            // Supplies the file the open command will receive, so no file chooser has to be
            // operated; it must be set before the menu entry is triggered.
            Ui().files = {demo.string()};
            download->mnuHexFileOpen->trigger();
            download->cmdDownload->click();
            shownVersion = download->lblTiVersionDevice[1]->text().toStdString();
            if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
                download->grab().save(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/download-" +
                                      QString::number(downloads) + ".png");
            download->cmdExit->click();
        }
    };
    main->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(lns::sim::ReadBaseModule(*device).MainVersion, "13");
    EXPECT_TRUE(main->mnuExtrasExplMsg[0]->isEnabled());
    EXPECT_EQ(shownVersion, "V1.3");
    EXPECT_FALSE(BaseModuleMarked());
    Refresh()->click();
    EXPECT_EQ(tavex::test::Service().MainFirmwareVersion, "13");

    // Aborted after the erase: the device runs its boot program only, and the dialog, the device
    // panel and the firmware information say so.
    lns::sim::WriteBaseModuleFault(*device, {lns::sim::BaseModuleFaultKind::WrongEcho, 0x22, 1});
    // Drops the boxes of the successful download, so the abort message searched for below can only
    // come from the second one.
    Ui().shown.clear();
    main->mnuExtrasExplMsg[0]->trigger();
    EXPECT_EQ(downloads, 2);
    bool aborted = false;
    // Other boxes may accompany the abort, so the message is looked for among all of them instead
    // of at a fixed place.
    for (const auto& box : Ui().shown)
        aborted |= box.text == "Wrong answer on telegramm 0. Download aborting!";
    EXPECT_TRUE(aborted);
    EXPECT_EQ(shownVersion, "V0.0");
    EXPECT_TRUE(BaseModuleMarked());
    // Built from the service state without another Refresh, so it shows that the aborted download
    // itself recorded the missing main program there.
    const auto info = service::FirmwareInfoBox(tavex::test::Service(),
                                               language::LanguageTexts(tavex::test::Language()), "Room");
    EXPECT_EQ(info.icon, ui::Icon::Critical);
    EXPECT_NE(info.text.find("Firmware download has to be done rsp. finished."), std::string::npos);
    // One log for the completed download and one for the aborted one. The count is exact, so the
    // folder must hold no log files when the test starts.
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(service::download::DownloadLogFolder()))
        logs += entry.path().extension() == ".log";
    EXPECT_EQ(logs, 2);
}

}  // namespace
}  // namespace tavex::mainwindow::test
