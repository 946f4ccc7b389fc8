/*
 * Opens simulated devices, each described by a few module digits, in the main window and checks
 * the tree and the device panel built from them. The tree is compared as text lines or looked up
 * by node key, while pictures, tooltips and labels are read from the panel's controls. Several
 * tests open more than one device in the same window, so each opening has to replace what the one
 * before left. The last tests cover the module pictures by role number and the text description of
 * a tree.
 */
#include <QLabel>
#include <QPixmap>

#include "device_fixture.h"
#include "mainwindow/device_panel.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/module_pictures.h"
#include "support/program_states.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow::test {
namespace {

using widgets::ControlName;

class DeviceTreeTest : public DeviceWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
    }
    // Cuts each tree line behind its key but keeps the leading spaces, so comparing keys also
    // compares depth. The search for the closing space starts at the first non-space: "  Modul_0
    // caption" gives "  Modul_0". A line with nothing after its key is taken whole.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const std::string& line : TreeLines())
            keys.push_back(line.substr(0, line.find(' ', line.find_first_not_of(' '))));
        return keys;
    }
    // The labels go in pairs, name then order number: slot n, counted from 0, has 2n+1 and 2n+2,
    // so slot 2 has 5 and 6. The base module has 20 and 21. The label must exist, because the
    // result is used without a check.
    QString Label(int index) { return window.findChild<QLabel*>(ControlName("lblDEV", index))->text(); }
};

struct TreeCase {
    // One character per slot, slot 0 first: "B000" puts B in slot 0 and leaves slots 1 to 3 empty.
    const char* digits;
    std::vector<std::string> keys;  // in tree order, children indented
};

// clang-format off
const TreeCase kTrees[] = {
    {"248A", {"DEV", "  NOD_0_0", "  DVC_0_0", "  WET_1_0",
              "  Modul_0", "    SWI_0_0", "    SWI_0_1", "    SWI_0_2", "    SWI_0_3", "    SWI_0_4", "    SWI_0_5",
                           "    SCE_0_0", "    OCC_0_0",
              "  Modul_1", "    SBA_1_0", "    SBA_1_1", "    SBC_1_0", "    SBC_1_1",
              "  Modul_2", "    SRC_2_0", "    SRC_2_1", "    SRC_2_2", "    SRC_2_3", "    SRC_2_4", "    SRC_2_5",
                           "    SCE_2_0", "    OCC_2_0",
              "  Modul_3", "    LDA_3_0", "    LDA_3_1"}},
    {"2233", {"DEV", "  NOD_0_0", "  DVC_0_0",
              "  Modul_0", "    SWI_0_0", "    SWI_0_1", "    SWI_0_2", "    SWI_0_3", "    SWI_0_4", "    SWI_0_5",
                           "    SWI_0_6", "    SWI_0_7",
              "  Modul_1", "    SWI_1_0", "    SWI_1_1", "    SWI_1_2", "    SWI_1_3", "    SWI_1_4", "    SWI_1_5",
                           "    SWI_1_6", "    SWI_1_7",
              "  Modul_2", "    LMA_2_0", "    LMA_2_1", "    LMA_2_2", "    LMA_2_3",
              "  Modul_3", "    LMA_3_0", "    LMA_3_1", "    LMA_3_2", "    LMA_3_3"}},
    {"0000", {"DEV", "  NOD_0_0", "  DVC_0_0", "  Modul_0", "    NOA_0_0", "  Modul_1", "    NOA_1_0",
              "  Modul_2", "    NOA_2_0", "  Modul_3", "    NOA_3_0"}},
    {"B000", {"DEV", "  NOD_0_0", "  DVC_0_0", "  Modul_0", "    NNN_0_0", "  Modul_1", "    NOA_1_0",
              "  Modul_2", "    NOA_2_0", "  Modul_3", "    NOA_3_0"}},
};
// clang-format on

TEST_F(DeviceTreeTest, KeysFollowTheModulesInTreeOrder) {
    // All cases run in one window, so a node left over from the previous device would show up as
    // an extra key.
    for (const TreeCase& c : kTrees) {
        SCOPED_TRACE(c.digits);
        Open(Generate(c.digits, std::string("Room ") + c.digits));
        EXPECT_EQ(Keys(), c.keys);
        // No selection is the pair 0 and null; after a click on a node NodeSelected is -1.
        EXPECT_EQ(window.State().Globals.NodeSelected, 0);
        EXPECT_EQ(window.State().Globals.SelectedNode, nullptr);
    }
}

TEST_F(DeviceTreeTest, TextsAreTheObjectNamesAndOnlyTheRootIsExpanded) {
    Open(Generate("248A", "Meeting room"));
    const auto lines = TreeLines();
    EXPECT_EQ(lines[0], "DEV Meeting room  [Configured/online]");
    auto device = tavex::test::Model().CurrentAppDevice;
    auto objects = device->Interface()->LonMarkObjects();
    // Nodes of different kinds and slots stand for the rest. The check is that a node's text is
    // the name of some object of the device, not which one.
    for (const char* key : {"NOD_0_0", "DVC_0_0", "WET_1_0", "SWI_0_5", "SCE_2_0", "SBC_1_1", "LDA_3_1"}) {
        SCOPED_TRACE(key);
        QTreeWidgetItem* node = window.FindTreeNode(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(objects->Contains(node->text(0).toStdString()));
    }
    EXPECT_EQ(window.FindTreeNode("Modul_1")->text(0).toStdString(),
              tavex::test::Model().Modules()[1].Caption);
    // The iterator also visits the children of collapsed nodes, so the expanded state is checked
    // on every node of the tree.
    for (QTreeWidgetItemIterator it(window.TreeView1); *it; ++it)
        EXPECT_EQ((*it)->isExpanded(), NodeKey(*it) == "DEV") << NodeKey(*it).toStdString();
}

TEST_F(DeviceTreeTest, PlaceholdersAndPanelLabelsOfEmptyAndUnknownSlots) {
    Open(Generate("B000"));
    EXPECT_EQ(window.FindTreeNode("NNN_0_0")->text(0), "unknown");
    EXPECT_EQ(window.FindTreeNode("NOA_2_0")->text(0), "(no module)");

    // An unknown module still gets a picture, while the empty slot below has none. That is how the
    // two differ on the panel besides their texts.
    QLabel* unknown = ModulePictureLabel(&window, 0);
    EXPECT_FALSE(unknown->pixmap().isNull());
    EXPECT_EQ(unknown->toolTip(), "Unknown module");
    EXPECT_EQ(Label(1), "Unknown module");
    EXPECT_EQ(Label(2), "-");

    QLabel* empty = ModulePictureLabel(&window, 2);
    EXPECT_TRUE(empty->pixmap().isNull());
    EXPECT_EQ(empty->toolTip(), "No module plugged");
    EXPECT_EQ(Label(5), "(no module)");
    EXPECT_EQ(Label(6), "-");

    // Slot -1 stands for the base module, which has its own picture label beside those of the four
    // slots.
    EXPECT_EQ(ModulePictureLabel(&window, -1)->toolTip(),
              "Base module {tavex LON QZ-CPU  /  [47.310.1000.x]}");
    EXPECT_EQ(Label(20), "tavex LON QZ-CPU");
    EXPECT_EQ(Label(21), "47.310.1000.x");
}

// The four-switch template's loader reads binary-input modules only: a device of that template with
// another module opens, that slot shown as an unknown module without blocks.
TEST_F(DeviceTreeTest, FourSwitchTemplateShowsItsOtherModulesAsUnknown) {
    // The template decides what a digit yields. In "2233" above, the 3 in slot 2 gives four LMA
    // blocks; here the 3 in slot 2 of "2230" gives only NNN_2_0, and the binary inputs gain an SCE
    // and an OCC node.
    struct Case {
        const char* digits;
        const char* templateName;
        std::vector<std::string> keys;
    };
    // clang-format off
    const Case cases[] = {
        {"2230", "FF222010[G]",
         {"DEV", "  NOD_0_0", "  DVC_0_0",
          "  Modul_0", "    SWI_0_0", "    SWI_0_1", "    SWI_0_2", "    SWI_0_3", "    SWI_0_4", "    SWI_0_5",
                       "    SWI_0_6", "    SWI_0_7", "    SCE_0_0", "    OCC_0_0",
          "  Modul_1", "    SWI_1_0", "    SWI_1_1", "    SWI_1_2", "    SWI_1_3", "    SWI_1_4", "    SWI_1_5",
                       "    SWI_1_6", "    SWI_1_7", "    SCE_1_0", "    OCC_1_0",
          "  Modul_2", "    NNN_2_0", "  Modul_3", "    NOA_3_0"}},
        {"2380", "FF222010[H]",
         {"DEV", "  NOD_0_0", "  DVC_0_0",
          "  Modul_0", "    SWI_0_0", "    SWI_0_1", "    SWI_0_2", "    SWI_0_3", "    SWI_0_4", "    SWI_0_5",
                       "    SWI_0_6", "    SWI_0_7", "    SCE_0_0", "    OCC_0_0",
          "  Modul_1", "    NNN_1_0", "  Modul_2", "    NNN_2_0", "  Modul_3", "    NOA_3_0"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        lns::sim::DeviceOptions options;
        options.templateName = c.templateName;
        auto device = Generate(c.digits, std::string("HC ") + c.digits, options);
        ASSERT_NO_THROW(Open(device));
        EXPECT_EQ(tavex::test::Model().CurrentAppDevice, device);
        EXPECT_EQ(Keys(), c.keys);
        // Both cases have a module other than a binary input in slot 2, so these checks on NNN_2_0
        // and labels 5 and 6 hold for either.
        EXPECT_EQ(window.FindTreeNode("NNN_2_0")->text(0), "unknown");
        EXPECT_EQ(Label(5), "Unknown module");
        EXPECT_EQ(Label(6), "-");
        EXPECT_EQ(ModulePictureLabel(&window, 2)->toolTip(), "Unknown module");
    }
}

TEST_F(DeviceTreeTest, KnownModulesShowModelOrderNumberAndTooltip) {
    Open(Generate("7345"));
    QLabel* blind = ModulePictureLabel(&window, 0);
    EXPECT_EQ(blind->toolTip(), "Sundblind output 2-fold DC  {tavex QZ-JD2  /  [47.310.1107.x]}");
    EXPECT_EQ(blind->pixmap().size(), QSize(100, 132));
    EXPECT_EQ(Label(1), "tavex QZ-JD2");
    EXPECT_EQ(Label(2), "47.310.1107.x");
    EXPECT_EQ(Label(7), "tavex QZ-AV2");
    // The second blind module gives no second weather node.
    EXPECT_NE(window.FindTreeNode("WET_0_0"), nullptr);
    EXPECT_EQ(window.FindTreeNode("WET_1_0"), nullptr);
}

TEST_F(DeviceTreeTest, ASecondDeviceReplacesTheTreeWithNoNodeSelected) {
    Open(Generate("248A", "First"));
    // Selecting a node first gives the second opening something to reset; without it the checks at
    // the end would pass even if nothing were cleared.
    window.TreeView1_NodeClick(window.FindTreeNode("SWI_0_1"));
    ASSERT_EQ(window.State().Globals.NodeSelected, -1);
    Open(Generate("0000", "Second"));
    // The root, NOD and DVC, four modules and one NOA placeholder under each module make 3 + 4 + 4
    // = 11 lines.
    EXPECT_EQ(TreeLines().size(), 11u);
    EXPECT_EQ(TreeLines()[0], "DEV Second  [Configured/online]");
    EXPECT_EQ(window.State().Globals.NodeSelected, 0);
    EXPECT_EQ(window.State().Globals.SelectedNode, nullptr);
}

TEST_F(DeviceTreeTest, AModelShortOfBlocksStopsWithAnErrorInsteadOfReadingPastIt) {
    Open(Generate("3000"));
    // The digit 3 gives slot 0 four LMA blocks. Cutting the list to two lets the rebuild add
    // LMA_0_0 and LMA_0_1 and then fail on the third, with the nodes added so far still in the
    // tree.
    tavex::test::Model().Modules()[0].List(model::BlockListKind::LMA).resize(2);
    EXPECT_THROW(window.BuildDeviceTree(), std::runtime_error);
    EXPECT_NE(window.FindTreeNode("LMA_0_1"), nullptr);  // built so far
    EXPECT_EQ(window.FindTreeNode("LMA_0_2"), nullptr);
}

}  // namespace
}  // namespace tavex::mainwindow::test

namespace tavex::mainwindow::test {
namespace {

TEST(ModulePictures, EveryRoleHasItsOwnPictureOfTheDesignSize) {
    std::vector<QImage> pictures;
    // Each picture is compared with all earlier ones, so two roles sharing an image fail whichever
    // pair it is. A null picture ends the test at once.
    for (int role = 100; role <= 112; ++role) {
        const QPixmap picture = ModulePicture(role);
        ASSERT_FALSE(picture.isNull()) << role;
        EXPECT_EQ(picture.size(), QSize(100, 132)) << role;
        for (const QImage& other : pictures) EXPECT_NE(picture.toImage(), other) << role;
        pictures.push_back(picture.toImage());
    }
    // Numbers just outside 100 to 112, and 0, give a null pixmap and not some default picture.
    for (int role : {0, 99, 113}) EXPECT_TRUE(ModulePicture(role).isNull()) << role;
}

TEST_F(DeviceTreeTest, DescriptionListsEveryNodeIndented) {
    Open(Generate("0000", "Lab"));
    // Here the text comes first and the key follows in braces, the reverse of TreeLines. Skipping
    // empty parts keeps a closing line break from counting as a twelfth line.
    const QStringList lines = DescribeDeviceTree(*window.TreeView1).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Lab  [Configured/online]  {DEV}");
    // Index 3 is the first module, after the root, NOD and DVC. Each level adds two spaces, so its
    // placeholder on the next line has four.
    EXPECT_EQ(lines[3],
              "  " + QString::fromStdString(tavex::test::Model().Modules()[0].Caption) + "  {Modul_0}");
    EXPECT_EQ(lines[4], "    (no module)  {NOA_0_0}");
}

}  // namespace
}  // namespace tavex::mainwindow::test
