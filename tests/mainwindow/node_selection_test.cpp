/*
 * Checks what a click on a tree node changes: the visible panel, the current module and block in
 * the model, the network path, the tab captions and the remembered node. The fixture registers
 * show routines for three kinds that write their arguments to `shows`, then opens a generated
 * device whose nodes the tests click by key. Block keys have the form kind_module_block and count
 * from zero, while the names on screen count from one, so "SWI_0_3" is M1_SWI_4. Later clicks
 * build on the state that earlier ones left.
 */
#include <QLabel>

#include "device_fixture.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/tab_strip.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow::test {
namespace {

using widgets::ControlName;

class NodeSelectionTest : public DeviceWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        // The lambda keeps `kind` by value; it points to a string literal, so it stays valid after
        // the loop ends.
        for (const char* kind : {"SWI", "LDA", "DVC"})
            RegisterPanelEditor(tavex::test::Panels(), kind, [this, kind](fMain& w, int module, int block) {
                shows.push_back(std::string(kind) + " " + std::to_string(module) + " " +
                                std::to_string(block));
                EXPECT_TRUE(w.Panel(PanelForKind(kind))->isVisibleTo(&w));  // shown before it is filled
            });
        device = Generate("248A", "Room");
        Open(device);
        // The name is set after the device was opened, and the click test expects it in the tab
        // caption as "M1_SWI_4  (swiLight)".
        device->Interface()->LonMarkObjects()->Item("M1_SWI_4")->SetProgrammaticName("swiLight");
    }
    // The ASSERT ends only this helper, so after an unknown key the test goes on with the state
    // unchanged and the failure recorded.
    void Click(const char* key) {
        QTreeWidgetItem* node = window.FindTreeNode(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr) << key;
        window.TreeView1_NodeClick(node);
    }
    // Returns the first visible panel in the order of PanelSpecs, and DEV when none is visible.
    PanelId VisiblePanel() {
        for (const auto& panel : PanelSpecs())
            if (window.Panel(panel.id)->isVisibleTo(&window)) return panel.id;
        return PanelId::DEV;
    }

    std::shared_ptr<lns::AppDevice> device;
    // One entry per call of a registered routine, as "kind module block". The kind in the key
    // decides: "SRC_2_5" shows the SWI panel but adds nothing, since no routine is registered for
    // SRC.
    std::vector<std::string> shows;
};

// One click and the state expected after it. The numbers are what the model holds then, which is
// not always what the key says.
struct ClickStep {
    const char* key;
    PanelId panel;
    int module, block, blockKind;
    const char* pathTail;  // after "Network path:    \Net\Floor\Room"
    // A nullptr here means not checked as well.
    const char* tab0;
    const char* tab1;  // nullptr: not checked
};

// The order of the steps matters, because some nodes leave part of the selection alone. "Modul_2"
// shows the device panel but keeps module 0, block 0 and the path of "SCE_0_0" before it;
// "DVC_0_0" sets the module to -1 and keeps block 5 and kind 8 from "SRC_2_5".
TEST_F(NodeSelectionTest, ClicksSetSelectionStatePathAndTabs) {
    // clang-format off
    const ClickStep steps[] = {
        {"SWI_0_3", PanelId::SWI, 0, 3, 2,  "\\M1_SWI_4", "M1_SWI_4  (swiLight)", "M1_SWI_4    (Advanced settings)"},
        {"SCE_0_0", PanelId::SCE, 0, 0, 2,  "\\M1_SCE_1", "M1_SCE_1", nullptr},
        {"Modul_2", PanelId::DEV, 0, 0, 2,  "\\M1_SCE_1", nullptr, nullptr},
        {"LDA_3_1", PanelId::LMD, 3, 1, 10, "\\M4_LDA_2", "M4_LDA_2", "M4_LDA_2    (Advanced settings)"},
        {"WET_1_0", PanelId::WET, 1, 0, 10, "\\M2_WET_1", "M2_WET_1", nullptr},
        {"SRC_2_5", PanelId::SWI, 2, 5, 8,  "\\M3_SRC_6", "M3_SRC_6", "M3_SRC_6    (Advanced settings)"},
        {"DVC_0_0", PanelId::DVC, -1, 5, 8, "\\DeviceObject", "DeviceObject", nullptr},
        {"NOD_0_0", PanelId::NOD, -1, 5, 8, "\\NodeObject", "NodeObject", nullptr},
        {"DEV",     PanelId::DEV, -1, 5, 8, "\\NodeObject", "Device 'Room'", nullptr},
    };
    // clang-format on
    const auto& m = tavex::test::Model();
    for (const ClickStep& s : steps) {
        // Adds the key to each failure message of this round, including one raised inside Click.
        SCOPED_TRACE(s.key);
        Click(s.key);
        EXPECT_EQ(VisiblePanel(), s.panel);
        EXPECT_EQ(m.CurrentModule, s.module);
        EXPECT_EQ(m.CurrentBlock, s.block);
        EXPECT_EQ(m.CurrentBlockKind, s.blockKind);
        EXPECT_EQ(window.lblPlugInPath->text().toStdString(),
                  std::string("Network path:    \\Net\\Floor\\Room") + s.pathTail);
        if (s.tab0) {
            EXPECT_EQ(window.PanelTabs(s.panel)->Caption(0).toStdString(), s.tab0);
        }
        if (s.tab1) {
            EXPECT_EQ(window.PanelTabs(s.panel)->Caption(1).toStdString(), s.tab1);
        }
        EXPECT_EQ(window.State().Globals.SelectedNode, window.FindTreeNode(QString::fromLatin1(s.key)));
        EXPECT_EQ(window.State().Globals.NodeSelected, -1);
    }
    // The registered show routines ran with the clicked block; kinds without one showed their panel empty.
    EXPECT_EQ(shows, (std::vector<std::string>{"SWI 0 3", "LDA 3 1", "DVC -1 5"}));
}

// A second device is opened over the one from SetUp. Unlike a module node, a placeholder does move
// the selection: "NOA_2_0" gives module 2 and block 0.
TEST_F(NodeSelectionTest, PlaceholdersSelectTheirSlotAndShowTheDevicePanel) {
    Open(Generate("B000", "Spare"));
    Click("NOA_2_0");
    EXPECT_EQ(VisiblePanel(), PanelId::DEV);
    EXPECT_EQ(tavex::test::Model().CurrentModule, 2);
    EXPECT_EQ(tavex::test::Model().CurrentBlock, 0);
    Click("NNN_0_0");
    EXPECT_EQ(tavex::test::Model().CurrentModule, 0);
    EXPECT_EQ(window.State().Globals.SelectedNode, window.FindTreeNode("NNN_0_0"));
}

// The first click leaves block 1 as the selection, which the module node must not touch. Only the
// bold labels change: 5 and 6 for "Modul_2", then 21 for "DEV", with 5 back to normal.
TEST_F(NodeSelectionTest, ModuleNodeMarksItsLabelsAndKeepsTheSelection) {
    Click("SWI_0_1");
    Click("Modul_2");
    auto bold = [this](int i) { return window.findChild<QLabel*>(ControlName("lblDEV", i))->font().bold(); };
    EXPECT_TRUE(bold(5));
    EXPECT_TRUE(bold(6));
    EXPECT_FALSE(bold(1));
    EXPECT_EQ(tavex::test::Model().CurrentBlock, 1);
    Click("DEV");
    EXPECT_TRUE(bold(21));
    EXPECT_FALSE(bold(5));
}

TEST_F(NodeSelectionTest, ASwitchPanelReturnsToItsFirstPage) {
    Click("SWI_0_0");
    // The second page is chosen by hand so that the next click has something to undo; the ASSERT
    // below makes sure of that starting point.
    window.PanelTabs(PanelId::SWI)->SelectTab(1);
    ASSERT_TRUE(window.PanelPage(PanelId::SWI, 1)->isVisibleTo(window.Panel(PanelId::SWI)));
    Click("SWI_0_2");
    EXPECT_EQ(window.PanelTabs(PanelId::SWI)->SelectedTab(), 0);
    EXPECT_TRUE(window.PanelPage(PanelId::SWI, 0)->isVisibleTo(window.Panel(PanelId::SWI)));
}

// With no node remembered the call returns false and runs no show routine. After a click it
// repeats the whole click, so the routine is logged a second time.
TEST_F(NodeSelectionTest, TheRememberedNodeIsClickedAgainOnlyAfterAClick) {
    EXPECT_FALSE(window.ClickSelectedNode());
    EXPECT_TRUE(shows.empty());
    Click("SWI_0_3");
    tavex::test::Model().CurrentModule = 2;  // a load or save walks the model
    // Module 2 and kind 9 differ from the 0 and 2 that "SWI_0_3" gives, so the checks below pass
    // only if the repeated click sets both again.
    tavex::test::Model().CurrentBlockKind = 9;
    EXPECT_TRUE(window.ClickSelectedNode());
    EXPECT_EQ(tavex::test::Model().CurrentModule, 0);
    EXPECT_EQ(tavex::test::Model().CurrentBlockKind, 2);
    EXPECT_EQ(shows, (std::vector<std::string>{"SWI 0 3", "SWI 0 3"}));
}

TEST_F(NodeSelectionTest, KeysOfUnknownFormEndTheClick) {
    Click("SWI_0_3");
    // One key has an unknown kind, the other a known kind with a module that is not a number. Both
    // end in block 1, so even a click that was only partly carried out would show against the
    // block 3 selected before.
    QTreeWidgetItem* odd = window.AddTreeNode(nullptr, "XYZ_1_1", "odd");
    QTreeWidgetItem* bad = window.AddTreeNode(nullptr, "SWI_x_1", "bad");
    window.TreeView1_NodeClick(odd);
    window.TreeView1_NodeClick(bad);
    EXPECT_EQ(tavex::test::Model().CurrentBlock, 3);
    EXPECT_EQ(window.State().Globals.SelectedNode, window.FindTreeNode("SWI_0_3"));
    EXPECT_EQ(VisiblePanel(), PanelId::SWI);
}

}  // namespace
}  // namespace tavex::mainwindow::test
