#include <QAbstractButton>
#include <QLabel>
#include <QTreeWidgetItemIterator>

#include "device_fixture.h"
#include "editing/control_names.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/window_lifecycle.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/base_module_state.h"
#include "save/save_view.h"
#include "service/procedure_guard.h"
#include "service/service_state.h"

namespace tavex::mainwindow::test {
namespace {

// The program's window on a device whose base module answers through the simulated module.
class ServicePanelTest : public DeviceWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        service::Service() = service::ServiceState{};
        host = MakeMainWindow();
        ui::SetUi(std::shared_ptr<ui::UiServices>(std::shared_ptr<void>{}, &Ui()));
        main = &static_cast<FrameworkWindow&>(*host).Window();
        Lifecycle().EndProcess = [] {};
        server->SetMessageResponder(sim::MakeBaseModuleResponder());
        device = Generate("3456");
    }
    void TearDown() override {
        host->SetVisible(false);
        host.reset();
        save::SetSaveView(nullptr);
        Lifecycle() = WindowLifecycle{};
        service::Service() = service::ServiceState{};
        DeviceWindowTest::TearDown();
    }

    QLabel* Label(int index) const { return main->findChild<QLabel*>(editing::ControlName("lblDEV", index)); }
    QAbstractButton* Refresh() const {
        return main->findChild<QAbstractButton*>(QStringLiteral("cmdDEVmodInfo"));
    }
    QString Firmware() const { return main->findChild<QLabel*>(QStringLiteral("lblDEVfirmware"))->text(); }
    QColor Background(int index) const { return Label(index)->palette().color(QPalette::Window); }
    void Snapshot(const char* name) const {
        if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
            main->SaveScreenshot(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/" + name + ".png");
    }
    QTreeWidgetItem* Node(const QString& key) const { return main->FindTreeNode(key); }

    std::shared_ptr<plugin::MainWindowHost> host;
    fMain* main = nullptr;
    std::shared_ptr<lns::AppDevice> device;
};

TEST_F(ServicePanelTest, RefreshShowsTheDetectedModulesAndAnUnreachableDeviceLeavesNothingRunning) {
    for (int i = 0; i < 10; ++i) Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    main->show();
    ASSERT_TRUE(Refresh()->isEnabled());
    EXPECT_EQ(Refresh()->text(), "&Refresh");
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Label(13)->text(), "tavex LON QZ-CPU");
    EXPECT_EQ(Firmware(), "Firmware (main):  V1.2     Firmware (boot):  V0.3");

    // The module at position 2 swapped for a relay module: after Refresh its label is red.
    auto state = sim::ReadBaseModule(*device);
    state.Plugged = "3356";
    state.MainVersion = "14";
    sim::WriteBaseModule(*device, state);
    Refresh()->click();
    EXPECT_EQ(Label(10)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Background(10), QColor(255, 0, 0));
    EXPECT_EQ(Background(9), DetectedLabelColour(0));
    EXPECT_EQ(Firmware(), "Firmware (main):  V1.4     Firmware (boot):  V0.3");
    Snapshot("refresh");
    const auto shownBefore = Ui().shown.size();

    sim::BaseModuleFault fault;
    fault.kind = sim::BaseModuleFaultKind::Unreachable;
    sim::WriteBaseModuleFault(*device, fault);
    Refresh()->click();
    ASSERT_EQ(Ui().shown.size(), shownBefore + 1);
    EXPECT_EQ(
        Ui().shown.back().text,
        "(modTausch) The connection to the device is not possible. \r\n\r\nPlease check power supply and bus "
        "connection.");
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(Label(i)->text(), "") << i;
    EXPECT_FALSE(service::ProcedureGuard::Running());
    EXPECT_FALSE(ui::Ui().IsBusy());
    EXPECT_EQ(Firmware(), "");
    Snapshot("unreachable");
}

TEST_F(ServicePanelTest, TheNodePanelStartsADetectionUntilOneHasEndedNormally) {
    sim::BaseModuleFault fault;
    fault.kind = sim::BaseModuleFaultKind::StateRefused;
    fault.times = 1;
    sim::WriteBaseModuleFault(*device, fault);
    Ui().answers.push_back(ui::Answer::Ok);
    main->ProcessDeviceCommand(device, {});
    EXPECT_EQ(Refresh()->text(), "&Read modules");
    EXPECT_EQ(Label(9)->text(), "");

    main->TreeView1_NodeClick(Node(QStringLiteral("NOD_0_0")));
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
    EXPECT_EQ(Refresh()->text(), "&Refresh");

    sim::WriteBaseModule(*device, [&] {
        auto s = sim::ReadBaseModule(*device);
        s.Plugged = "0000";
        return s;
    }());
    main->TreeView1_NodeClick(Node(QStringLiteral("DEV")));
    main->TreeView1_NodeClick(Node(QStringLiteral("NOD_0_0")));
    EXPECT_EQ(Label(9)->text(), "tavex QZ-SR4");
}

}  // namespace
}  // namespace tavex::mainwindow::test
