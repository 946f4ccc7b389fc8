#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/editor_list.h"
#include "editors/dvc/dvc_panel.h"
#include "editors/lma/lma_panel.h"
#include "editors/wet/wet_panel.h"
#include "language/language_state.h"
#include "language/message_texts.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_editors.h"
#include "model/device_state.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/com/dispatch.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"
#include "save/save_device_model.h"
#include "save/save_state.h"
#include "save/save_view.h"
#include "support/library_texts.h"
#include "support/open_sim_network.h"
#include "support/opened_device.h"
#include "support/program_states.h"
#include "support/state_reset.h"
#include "support/temp_home.h"
#include "support/window_context.h"
#include "widgets/marking.h"

namespace tavex::editors::test {

using model::BlockListKind;

// Entry k of LMA block `block` of the relay module in slot 0.
inline model::CpEntry& LmaEntry(int block, int k) {
    return tavex::test::Model().Modules().at(0).List(BlockListKind::LMA).at(block).Entries.at(k);
}

// A language object whose text of number n is "Tn".
class NumberedTexts : public com::Dispatch {
  public:
    com::Variant Invoke(const std::string&, com::InvokeKind, const std::vector<com::Variant>& args) override {
        return std::string("T") + std::to_string(com::VariantToInt(args.at(0)));
    }
};

// Takes the focus from a box, as tabbing away does.
inline void Leave(QLineEdit* box) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &event);
}

// A relay module in slot 0 ("3456"; a fixture may name other modules), loaded from a generated
// device in a fresh network, and a main window whose pages were filled by the registered builders.
class PanelTest : public ::testing::Test {
  protected:
    // The generated device's program ID; characters 7 to 10 name the modules in the slots.
    virtual std::string ProgramId() const { return "9FFB723456860400"; }

    void SetUp() override {
        tavex::test::ResetSaveState();
        auto& language = tavex::test::Language();
        language.DecimalSeparator = ".";
        tavex::test::UseEnglishLibraryTexts(language);

        std::tie(server, network, system) = tavex::test::OpenSimNetwork("Net");
        network::NetworkState& lns = tavex::test::Network();
        lns.ObjectServer = server;
        lns.CurrentNetwork = network;
        lns.CurrentSystem = system;
        device = tavex::test::OpenDeviceOfProgram(tavex::test::Model(), *system, ProgramId());
        model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});

        tavex::test::Panels() = editors::PanelRegistry{};
        app::RegisterEditors(tavex::test::Panels());
        window = std::make_unique<fMain>(tavex::test::TestWindowContext());
        fMain::LoadSteps steps;
        steps.fillPanels = [](fMain& w) { mainwindow::BuildRegisteredPanels(w); };
        window->Load(steps);
        dvcPanel = dvc::DvcPanel::Of(window.get());
        lmaPanel = lma::LmaPanel::Of(window.get());
        ASSERT_NE(dvcPanel, nullptr);
        ASSERT_NE(lmaPanel, nullptr);
    }

    void TearDown() override {
        tavex::test::Language().LanguageResource.reset();
        window.reset();
        tavex::test::Panels() = editors::PanelRegistry{};
        tavex::test::Network() = network::NetworkState{};
        tavex::test::ResetSaveState();
    }

    // Clicks a node of the device tree, built anew from the model.
    void Click(const QString& key) {
        window->BuildDeviceTree();
        QTreeWidgetItem* node = window->FindTreeNode(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        window->TreeView1_NodeClick(node);
    }
    void ShowLma(int block) { Click(QStringLiteral("LMA_0_%1").arg(block)); }
    void ShowDvc() { Click(QStringLiteral("DVC_0_0")); }
    void ShowWet() { Click(QStringLiteral("WET_%1_0").arg(tavex::test::Model().WeatherModule)); }

    // Reads the device anew, as the read command does.
    // Saves the device, as the save command does.
    static save::SaveSummary SaveDevice() {
        return save::SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                     language::LanguageTexts{tavex::test::Language()});
    }

    static void Reload() {
        model::LoadDeviceModel(tavex::test::Model(), language::LanguageTexts{tavex::test::Language()});
    }

    static std::int32_t ChangeCount() { return tavex::test::Model().ChangeCount; }

    // Typing into an enabled box: the text changes as a user's edit would change it.
    static void Type(QLineEdit* box, const QString& text) { box->setText(text); }
    // Typing key by key as a user does: the box takes the focus, Ctrl+A selects its text, then each
    // key ("\b" is Backspace).
    static void TypeKeys(QLineEdit* box, const QString& keys) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        for (QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(key));
        }
    }

    bool Locked() const {
        return window->InvalidInputLock().InvalidValueLock == 1 && !window->TreeView1->isEnabled() &&
               !window->mnuDataCpWrite->isEnabled() && !window->imgToolbarLNSsave->isEnabled();
    }

    // The device's program ID; a test fixture may name other modules before SetUp.
    tavex::test::TempHome home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevice> device;
    std::unique_ptr<fMain> window;
    dvc::DvcPanel* dvcPanel = nullptr;
    lma::LmaPanel* lmaPanel = nullptr;
};

}  // namespace tavex::editors::test
