// The window around a save, a reload and a device opening: host requests that arrive while one runs,
// a save on close that LNS refuses, and editors left over from a previous model.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <utility>

#include "app/editor_list.h"
#include "editors/lma/lma_panel.h"
#include "editors/lmd/dimmer_panel.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/window_lifecycle.h"
#include "model/device_model.h"
#include "program_window_fixture.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "support/program_states.h"
#include "support/window_context.h"

namespace tavex::mainwindow::test::procedure_guard {
namespace {

using ui::Answer;
namespace lma_entry = editors::lma::lma_entry;

constexpr std::uint32_t kWriteError = 0x80040000u | 4097u;

// Scripted answers, with a hook on every message pump.
class PumpHookUi : public ui::ScriptedUiServices {
  public:
    // Called with the number of the pump, counted from the setting of the hook.
    void OnPump(std::function<void(int pump)> hook) {
        onPump_ = std::move(hook);
        base_ = pumps;
    }
    int PumpsSinceHook() const { return pumps - base_; }
    void PumpEvents() override {
        ScriptedUiServices::PumpEvents();
        if (onPump_) onPump_(pumps - base_);
    }

  private:
    std::function<void(int pump)> onPump_;
    int base_ = 0;
};

class ProcedureGuardTest : public ProgramWindowTest {
  protected:
    void SetUp() override {
        SetUpProgramWindow(ui);
        processEnd.run = [this] {
            ++ended;
            endedDuringSave = tavex::test::Save().Running;
            systemOpenAtEnd = tavex::test::Network().CurrentSystem != nullptr;
        };
    }
    void TearDown() override {
        ui.OnPump(nullptr);
        CloseProgramWindow();
        ui::SetUi(nullptr);
        DeviceWindowTest::TearDown();
    }

    QTreeWidgetItem* Node(const QString& key) const { return main->FindTreeNode(key); }
    void Click(const QString& key) {
        QTreeWidgetItem* node = Node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        emit main->TreeView1->itemClicked(node, 0);
    }
    editors::lma::LmaPanel* Lma() const { return editors::lma::LmaPanel::Of(main); }
    editors::lmd::DimmerPanel* Dimmer() const { return editors::lmd::DimmerPanel::Of(main); }

    // Types the limits of the shown dimmer block key by key, the minimum above the maximum: the
    // minimum's box turns yellow and the tree locks.
    void TypeMinimumAboveMaximum() const {
        for (const auto& [box, key] :
             {std::pair{Dimmer()->txtLMD[30], "5"}, std::pair{Dimmer()->txtLMD[31], "6"}}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(key));
        }
    }

    // Opens "Lamps" (relay module in slot 1), shows its first lamp block and picks power-up On.
    std::shared_ptr<lns::AppDevice> OpenLampsWithOneChange(const std::string& suffix = "") {
        auto lamps = Generate("3456", "Lamps" + suffix);
        host->ProcessDeviceCommand(lamps, {});
        host->SetVisible(true);
        Click(QStringLiteral("LMA_0_0"));
        QComboBox* powerUp = Lma()->cbxLMApower[0];
        powerUp->setCurrentIndex(powerUp->findText(QStringLiteral("On")));
        EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
        return lamps;
    }
    bool PanelShown(PanelId id) const { return main->Panel(id)->isVisible(); }

    PumpHookUi ui;
    int ended = 0;
    bool endedDuringSave = false;
    bool systemOpenAtEnd = false;
};

// A device command that the host sends while a save lets messages run is refused with an error;
// the save finishes on its own device and nothing of the other device is opened.
TEST_F(ProcedureGuardTest, DeviceCommandDuringSaveIsRefusedAndTheSaveFinishes) {
    auto lamps = OpenLampsWithOneChange();
    auto other = Generate("3333", "Other");
    bool refused = false;
    ui.OnPump([&](int pump) {
        if (pump != 10) return;
        try {
            host->ProcessDeviceCommand(other, {});
        } catch (const std::exception&) {
            refused = true;
        }
    });
    main->mnuDataCpWrite->trigger();
    EXPECT_GT(ui.PumpsSinceHook(), 10);
    ui.OnPump(nullptr);

    EXPECT_TRUE(refused);
    ASSERT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(main->OpenedDevice(), lamps);
    EXPECT_EQ(tavex::test::Model().CurrentAppDevice, lamps);
    EXPECT_EQ(LmaEntry(0, 0, lma_entry::kPowerUp).Property->Value(), "SET_ON 0,0 0,00");
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).left(5), QStringLiteral("Lamps"));
}

TEST_F(ProcedureGuardTest, DeviceCommandDuringReloadIsRefused) {
    // Nothing unsaved: the command would not even have to ask before it opened the other device.
    auto lamps = Generate("3456", "Lamps");
    host->ProcessDeviceCommand(lamps, {});
    host->SetVisible(true);
    Click(QStringLiteral("LMA_0_0"));
    auto other = Generate("3333", "Other");
    bool refused = false;
    ui.OnPump([&](int pump) {
        if (pump != 10) return;
        try {
            host->ProcessDeviceCommand(other, {});
        } catch (const std::exception&) {
            refused = true;
        }
    });
    ui.answers.assign({Answer::Yes});
    main->mnuDataCpRead->trigger();
    EXPECT_GT(ui.PumpsSinceHook(), 10);
    ui.OnPump(nullptr);

    EXPECT_TRUE(refused);
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_EQ(tavex::test::Model().CurrentAppDevice, lamps);
    EXPECT_EQ(tavex::test::Model().Modules().at(3).ModuleType, 6) << "the model is the first device's";
    EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).left(5), QStringLiteral("Lamps"));
    EXPECT_TRUE(PanelShown(PanelId::LMA)) << "the shown block is filled again";
}

// The host releases its last object while the save runs: the plug-in ends after the save, whose
// values are in LNS, with system, network and object server closed first.
TEST_F(ProcedureGuardTest, LastReleaseDuringSaveEndsAfterTheSave) {
    OpenLampsWithOneChange();
    const std::shared_ptr<lns::ConfigProperty> property = LmaEntry(0, 0, lma_entry::kPowerUp).Property;
    ui.OnPump([&](int pump) {
        if (pump != 10) return;
        host->SetVisible(false);
        host->EndPlugIn();  // what the release of the last object does with the window hidden
    });
    main->mnuDataCpWrite->trigger();
    ui.OnPump(nullptr);

    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(endedDuringSave);
    EXPECT_FALSE(systemOpenAtEnd);
    EXPECT_EQ(property->Value(), "SET_ON 0,0 0,00");
}

// Yes to the save question on closing, and LNS refuses the value: the window stays with the value
// changed and counted; the same for Exit and for the next device command.
TEST_F(ProcedureGuardTest, RefusedSaveOnCloseKeepsTheWindowAndTheChange) {
    OpenLampsWithOneChange();
    model::CpEntry& powerUp = LmaEntry(0, 0, lma_entry::kPowerUp);
    server->AddFault({lns::FaultOperation::Write, powerUp.Property->Path(), kWriteError, -1});
    auto other = Generate("3333", "Other");

    struct Way {
        const char* name;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"close", [&] { main->close(); }},
        {"exit", [&] { ExitCommand(*main); }},
        // The host is told that its device was not opened.
        {"device command", [&] { EXPECT_THROW(host->ProcessDeviceCommand(other, {}), std::runtime_error); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ui.shown.clear();
        ui.answers.assign({Answer::Yes, Answer::Ok});  // save now; the report of the refused value
        way.run();
        EXPECT_TRUE(ui.answers.empty());
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(powerUp.Changed, -1);
        EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
        EXPECT_EQ(main->lblChangeCount[1]->text(), "1");
        EXPECT_TRUE(widgets::IsMarkedChanged(Lma()->cbxLMApower[0]));
        EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).left(5), QStringLiteral("Lamps"));
    }
}

// After a second device command no editor of the first model stays: the device panel is shown, the
// selection is cleared, and an edit on a hidden panel changes nothing of the second device.
TEST_F(ProcedureGuardTest, SecondDeviceShowsTheDevicePanelAndStaleEditsChangeNothing) {
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    Click(QStringLiteral("LMA_0_1"));
    Click(QStringLiteral("LMD_2_0"));
    QLineEdit* minimum = Dimmer()->txtLMD[31];
    TypeMinimumAboveMaximum();
    ASSERT_TRUE(widgets::IsMarkedInvalid(minimum));
    ASSERT_FALSE(main->TreeView1->isEnabled());

    ui.answers.assign({Answer::Ok});  // the pending invalid value cannot be saved
    host->ProcessDeviceCommand(Generate("3335", "Other"), {});
    EXPECT_TRUE(ui.answers.empty());

    EXPECT_TRUE(PanelShown(PanelId::DEV));
    EXPECT_FALSE(PanelShown(PanelId::LMD));
    EXPECT_FALSE(PanelShown(PanelId::LMA));
    EXPECT_EQ(tavex::test::Model().CurrentModule, -1);
    EXPECT_EQ(tavex::test::Model().CurrentBlockKind, 0);
    EXPECT_TRUE(main->TreeView1->isEnabled());
    EXPECT_TRUE(main->mnuDataCpWrite->isEnabled());
    EXPECT_FALSE(widgets::IsMarkedInvalid(minimum));

    QComboBox* powerUp = Lma()->cbxLMApower[0];
    powerUp->setCurrentIndex(powerUp->findText(QStringLiteral("On")));
    Lma()->txtLMAtime[0]->setText(QStringLiteral("7"));
    minimum->setText(QStringLiteral("4"));
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    for (int slot = 0; slot < 4; ++slot)
        for (const auto& list : tavex::test::Model().Modules().at(slot).Lists)
            for (std::size_t block = 0; block < list.size(); ++block)
                for (const auto& entry : list[block].Entries)
                    EXPECT_EQ(entry.Changed, 0) << "M" << slot + 1 << " block " << block + 1;

    // The dimmer panel of the second device locks again for a minimum above its maximum.
    Click(QStringLiteral("LMD_3_0"));
    TypeMinimumAboveMaximum();
    EXPECT_TRUE(widgets::IsMarkedInvalid(Dimmer()->txtLMD[31]));
    EXPECT_FALSE(main->TreeView1->isEnabled());
}

// A reload that fails, whichever of its reads fails, leaves no editor of the dropped model: the
// error is told, the device panel is shown, the tree is empty and an edit on the hidden lamp panel
// changes nothing.
TEST_F(ProcedureGuardTest, FailedReloadShowsTheDevicePanel) {
    for (const int skip : {0, 1, 10, 40}) {
        SCOPED_TRACE("read " + std::to_string(skip + 1) + " of the reload fails");
        auto lamps = OpenLampsWithOneChange(std::to_string(skip));
        server->ClearFaults();
        server->AddFault({lns::FaultOperation::Read, lamps->Path(), kWriteError, 1, skip});
        ui.shown.clear();
        ui.answers.assign({Answer::Yes, Answer::Ok});
        main->mnuDataCpRead->trigger();
        EXPECT_TRUE(ui.answers.empty());
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].icon, ui::Icon::Critical);
        EXPECT_TRUE(PanelShown(PanelId::DEV));
        EXPECT_EQ(main->TreeView1->topLevelItemCount(), 0);
        EXPECT_EQ(tavex::test::Model().CurrentModule, -1);
        EXPECT_EQ(tavex::test::Model().CurrentBlockKind, 0);
        EXPECT_TRUE(tavex::test::Model().Device.Modules.empty());
        QComboBox* powerUp = Lma()->cbxLMApower[0];
        powerUp->setCurrentIndex(powerUp->findText(QStringLiteral("No action")));
        EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
        EXPECT_EQ(main->lblChangeCount[1]->text(), "0");
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test::procedure_guard
