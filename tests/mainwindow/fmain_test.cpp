/*
 * Loads the main window with a handful of controls on its panels and checks the state it is left
 * in, then drives its commands, panels, tabs and tree. The fixture passes callbacks to Load: one
 * creates the controls, the others record when they run. The controls have to be created in the
 * panels step, because later parts of the load set their ranges and visibility. The window stays
 * hidden throughout, so visibility is asked relative to an ancestor and not to the screen. The
 * language texts are shared with other tests and are put back after each test.
 */
#include "mainwindow/fmain.h"
#include "support/program_states.h"
#include "support/window_context.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "language/language_state.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/tree_keys.h"
#include "support/temp_home.h"
#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

using tavex::mainwindow::PanelId;
using tavex::mainwindow::PanelSpecs;
using tavex::widgets::ControlName;
using tavex::widgets::UpDownControl;

namespace {

// The object name is what findChild looks for, so it has to match the name the window uses. The
// parent owns the widget and deletes it.
template <typename W>
W* Make(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A window loaded with a few of the controls that the editors put on their pages.
class LoadedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& texts = tavex::test::Language().UiText;
        // Saved before the first change, because the table outlives the fixture and TearDown
        // restores it from this copy.
        savedTexts_ = texts;
        texts[2001] = "Device";
        texts[3301] = "Upper voltage limit";
        texts[3302] = "Lower voltage limit";
        texts[9026] = "Maximum value";
        texts[9027] = "Minimal value";

        // Each callback appends to the order list, which lets a test check both the sequence and
        // that each step ran just once.
        fMain::LoadSteps steps;
        steps.fillPanels = [this](fMain& w) {
            order.push_back("panels");
            FillPanels(w);
        };
        steps.initLanguage = [this](fMain&) { order.push_back("language"); };
        // The entry pushed here depends on the maximum of updnSBC 4, so the recorded order also
        // tells whether the load had set up the ranges before this step.
        steps.createLanguageResource = [this](fMain& w) {
            // The up/down controls have their ranges by now.
            order.push_back(w.findChild<UpDownControl*>(ControlName("updnSBC", 4))->Max() == 65534
                                ? "resource after up/down"
                                : "resource before up/down");
        };
        window.Load(steps);
    }
    void TearDown() override { tavex::test::Language().UiText = savedTexts_; }

    void FillPanels(fMain& w) {
        Make<UpDownControl>(w.PanelPage(PanelId::SBC, 0), ControlName("updnSBC", 4));
        Make<UpDownControl>(w.PanelPage(PanelId::SBC, 0), ControlName("updnSBC", 27));
        Make<UpDownControl>(w.PanelPage(PanelId::LMD, 0), ControlName("updnLMDsce", 3));
        auto* swiNotice = Make<QLabel>(w.PanelPage(PanelId::SWI, 1), ControlName("lblSWI", 14));
        // Hidden here so that finding it shown after the load proves that the load itself showed
        // it. The LMA frame below starts hidden for a similar reason: it has to be visible once
        // the LMA panel is shown.
        swiNotice->hide();
        Make<QPushButton>(w.PanelPage(PanelId::SWI, 0), ControlName("cmdSWINVtype", 1));
        hexOption = Make<QRadioButton>(w.PanelPage(PanelId::NOD, 0), ControlName("optNODhexAscii", 0));
        // Counts a toggle only while the option is enabled. The load can therefore check the
        // option while it is disabled and leave the count at 0, but checking it while enabled
        // would be counted.
        QObject::connect(hexOption, &QRadioButton::toggled, [this] {
            if (hexOption->isEnabled()) ++hexClicks;
        });
        Make<QWidget>(w.PanelPage(PanelId::LMA, 1), ControlName("fraLMAinvert", 0))->hide();
    }

    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A
    // missing control is reported by name and null is returned, so a caller that goes on to use
    // the pointer must have an existing name.
    template <typename W = QWidget>
    W* Find(const QString& name) {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Visible as far as the window decides, whether or not the window itself is shown.
    bool Shown(const QString& name) { return Find(name)->isVisibleTo(&window); }
    bool Bold(int lblDEV) { return Find<QLabel>(ControlName("lblDEV", lblDEV))->font().bold(); }
    // Returns the panel that is visible and fails unless it is exactly one. With none visible the
    // result would still be DEV, so the count is what tells that case from a visible device panel.
    PanelId VisiblePanel() {
        int visible = 0;
        PanelId shown = PanelId::DEV;
        for (const auto& spec : PanelSpecs())
            if (window.Panel(spec.id)->isVisibleTo(&window)) {
                ++visible;
                shown = spec.id;
            }
        EXPECT_EQ(visible, 1);
        return shown;
    }

    // Members are built in this order and destroyed in reverse, so the home directory and the
    // fields the toggle handler uses exist for the window's whole life.
    tavex::test::TempHome home;
    std::vector<std::string> order;
    QRadioButton* hexOption = nullptr;
    int hexClicks = 0;
    // Built before SetUp runs, so the constructor does not see the test's texts; only Load does.
    fMain window{tavex::test::TestWindowContext()};

  private:
    std::map<int, std::string> savedTexts_;
};

TEST_F(LoadedWindow, IsHidden800By600WithItsCaption) {
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KRB_TAVEX"));
    EXPECT_EQ(window.objectName(), QStringLiteral("fMain"));
}

TEST_F(LoadedWindow, RunsTheOthersStepsInLoadOrder) {
    // Comparing the whole list fails on a missing, repeated or misplaced step. The last entry also
    // requires the up/down ranges to be set by then.
    EXPECT_EQ(order, (std::vector<std::string>{"panels", "language", "resource after up/down"}));
}

TEST_F(LoadedWindow, HasTheMenusWithTheirItemsAndShortcuts) {
    const QList<QAction*> top = window.menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->menu(), window.mnuFile);
    EXPECT_EQ(top[1]->menu(), window.mnuSprache);
    EXPECT_EQ(top[2]->menu(), window.mnuExtras);
    EXPECT_EQ(top[3]->menu(), window.mnuHilfe);

    QStringList file;
    // Separators are written as "-", so their positions are checked together with the items.
    for (QAction* a : window.mnuFile->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(file, (QStringList{"mnuDataCpWrite", "-", "mnuDataCpRead", "-", "mnuExit"}));
    EXPECT_EQ(window.mnuDataCpWrite->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window.mnuDataCpRead->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));

    EXPECT_EQ(window.mnuSprache->actions().size(), 10);
    EXPECT_EQ(window.mnuDeutschEnglisch[0]->text(), QStringLiteral("&Deutsch"));
    // The number in the text counts from 1 and the array from 0, so the last of the ten entries is
    // Sprache_10.
    EXPECT_EQ(window.mnuDeutschEnglisch[9]->text(), QStringLiteral("Sprache_10"));

    EXPECT_FALSE(window.mnuExtrasExplMsg[0]->isEnabled());  // until a device is online
    EXPECT_FALSE(window.mnuExtrasExplMsg[1]->isVisible());

    QStringList help;
    for (QAction* a : window.mnuHilfe->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(help, (QStringList{"mnuHilfeHandbuch", "-", "mnuHilfeAbout"}));
}

TEST_F(LoadedWindow, ToolbarImagesRunTheMenuCommands) {
    ASSERT_NE(Find<QToolBar>(QStringLiteral("picToolbar")), nullptr);
    int saves = 0, reads = 0;
    QObject::connect(window.mnuDataCpWrite, &QAction::triggered, [&] { ++saves; });
    QObject::connect(window.mnuDataCpRead, &QAction::triggered, [&] { ++reads; });
    EXPECT_FALSE(window.imgToolbarLNSsave->icon().isNull());
    EXPECT_FALSE(window.imgToolbarLNSload->icon().isNull());
    window.imgToolbarLNSsave->click();
    window.imgToolbarLNSload->click();
    // A click on a disabled button does nothing, so the second save click must leave the count at
    // 1.
    window.imgToolbarLNSsave->setEnabled(false);  // the invalid-input lock
    window.imgToolbarLNSsave->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(LoadedWindow, StatusBarAndLabelsStartAsDesigned) {
    EXPECT_EQ(window.statusBar(), window.MyStatusBar);
    EXPECT_EQ(window.StatusText(), QStringLiteral("Device Info"));
    EXPECT_TRUE(window.lblChangeCount[0]->text().isEmpty());
    EXPECT_FALSE(window.lblDeviceTemplate->isVisibleTo(&window));
    EXPECT_FALSE(window.lblTreeView->isVisibleTo(&window));
    // Plain text keeps QLabel from reading a path that contains markup characters as rich text.
    EXPECT_EQ(window.lblPlugInPath->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.TreeView1->objectName(), QStringLiteral("TreeView1"));
}

TEST_F(LoadedWindow, EveryPanelHasItsTabStripAndPages) {
    for (const auto& spec : PanelSpecs()) {
        SCOPED_TRACE(spec.frame);
        auto* panel = Find<tavex::mainwindow::PanelFrame>(QString::fromLatin1(spec.frame));
        // The panel found by name and the one returned for its id have to be the same object,
        // since other code may use either way.
        ASSERT_EQ(panel, window.Panel(spec.id));
        auto* strip = Find<tavex::mainwindow::TabStrip>(QString::fromLatin1(spec.tabStrip));
        EXPECT_EQ(strip, window.PanelTabs(spec.id));
        EXPECT_EQ(strip->Count(), spec.pageCount);
        for (int tab = 0; tab < spec.pageCount; ++tab) {
            QWidget* page = window.PanelPage(spec.id, tab);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->objectName(), ControlName(spec.pageBase, tab));
            // Pages are children of the panel, not of the tab strip, although the strip chooses
            // which one is shown.
            EXPECT_EQ(page->parentWidget(), panel);
        }
        // An index just past either end gives null, so callers can probe for a page without
        // knowing the count.
        EXPECT_EQ(window.PanelPage(spec.id, spec.pageCount), nullptr);
        EXPECT_EQ(window.PanelPage(spec.id, -1), nullptr);
    }
}

TEST_F(LoadedWindow, OnlyTheDevicePanelIsVisibleRightOfTheTree) {
    EXPECT_EQ(VisiblePanel(), PanelId::DEV);
    // The design measures are in twips. At 15 twips per pixel the tree is 3405 / 15 = 227 pixels
    // wide and the panels start at (3405 + 90) / 15 = 233, a gap of 6 pixels at any scale.
    const double tx = window.TwipsPerPixelX();
    const QRect tree = window.TreeView1->geometry();
    EXPECT_EQ(tree.left(), 0);
    EXPECT_EQ(tree.width(), qRound(3405 / tx));
    for (const auto& spec : PanelSpecs()) {
        const QRect frame = window.Panel(spec.id)->geometry();
        EXPECT_EQ(frame.left(), qRound((3405 + 6 * tx) / tx));
        EXPECT_EQ(frame.top(), tree.top());
        EXPECT_EQ(frame.height(), tree.height());
        EXPECT_LE(frame.right(), window.width());
    }
}

TEST_F(LoadedWindow, DesignAndModuleInfoControlsStartHidden) {
    for (int i : {0, 1, 8, 20, 21}) EXPECT_FALSE(Shown(ControlName("txtDEV", i))) << i;
    EXPECT_FALSE(Shown(ControlName("fraDEV", 2)));
    EXPECT_FALSE(Shown(ControlName("cmdSWINVtype", 1)));
    // Asked relative to its own page, because the SWI panel is hidden after the load and the label
    // would count as hidden when seen from the window.
    EXPECT_TRUE(Find(ControlName("lblSWI", 14))->isVisibleTo(window.PanelPage(PanelId::SWI, 1)));
    EXPECT_FALSE(Find(QStringLiteral("cmdDEVmodInfo"))->isEnabled());
    EXPECT_EQ(Find<QLabel>(ControlName("lblDEV", 13))->text(), QStringLiteral("tavex LON QZ-CPU"));
}

TEST_F(LoadedWindow, HexOptionIsSelectedWithoutItsClickHandling) {
    // The option ends up checked and enabled, yet the handler counted nothing, so the change has
    // to happen without the handler seeing an enabled option.
    EXPECT_TRUE(hexOption->isChecked());
    EXPECT_TRUE(hexOption->isEnabled());
    EXPECT_EQ(hexClicks, 0);
}

TEST_F(LoadedWindow, ShowPanelShowsTheKindsPanelAlone) {
    // Several kinds share one panel: SRC is shown on SWI and SBD on SBA. Kinds are case-sensitive,
    // so "swi" further down is not recognised and falls back to the device panel.
    window.ShowPanel(QStringLiteral("SRC"), 0);
    EXPECT_EQ(VisiblePanel(), PanelId::SWI);
    window.ShowPanel(QStringLiteral("SBD"), 0);
    EXPECT_EQ(VisiblePanel(), PanelId::SBA);
    window.ShowPanel(QStringLiteral("LMA"), 0);
    EXPECT_EQ(VisiblePanel(), PanelId::LMA);
    EXPECT_TRUE(Find(ControlName("fraLMAinvert", 0))->isVisibleTo(window.PanelPage(PanelId::LMA, 1)));
    window.ShowPanel(QStringLiteral("swi"), 0);
    EXPECT_EQ(VisiblePanel(), PanelId::DEV);
}

TEST_F(LoadedWindow, ModuleAndDeviceNodesMarkTheirLabels) {
    // The module argument counts from 1, unlike the slot number in node keys. Module m has labels
    // 2m-1 and 2m, so module 2 marks 3 and 4.
    window.ShowPanel(QStringLiteral("Mod"), 2);
    for (int i : {1, 2, 5, 6, 7, 8, 20, 21}) EXPECT_FALSE(Bold(i)) << i;
    EXPECT_TRUE(Bold(3));
    EXPECT_TRUE(Bold(4));
    EXPECT_FALSE(Find(QStringLiteral("cmdDEVmodInfo"))->isVisibleTo(&window));

    window.ShowPanel(QStringLiteral("DEV"), 3);  // the module argument does not count for DEV
    EXPECT_FALSE(Bold(3));
    EXPECT_FALSE(Bold(20));
    EXPECT_TRUE(Bold(21));
    EXPECT_TRUE(Find(QStringLiteral("cmdDEVmodInfo"))->isVisibleTo(&window));

    window.ShowPanel(QStringLiteral("Mod"), 5);  // no such slot: all normal, button unchanged
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21}) EXPECT_FALSE(Bold(i)) << i;
    EXPECT_TRUE(Find(QStringLiteral("cmdDEVmodInfo"))->isVisibleTo(&window));

    window.ShowPanel(QStringLiteral("Mod"), 1);
    // NOA is also shown on the device panel but does not touch the marks, so label 1 stays bold
    // from the call before.
    window.ShowPanel(QStringLiteral("NOA"), 0);  // the labels keep their marks
    EXPECT_TRUE(Bold(1));
    EXPECT_EQ(VisiblePanel(), PanelId::DEV);
}

// The controls the load's set-up leaves alone have their ranges as created, whoever created them.
TEST_F(LoadedWindow, UpDownControlsHaveTheirCreationRanges) {
    auto* rotation = Find<UpDownControl>(ControlName("updnSBC", 27));
    EXPECT_EQ(rotation->Min(), -180);
    EXPECT_EQ(rotation->Max(), 180);
    EXPECT_EQ(rotation->Increment(), 1);
    auto* scene = Find<UpDownControl>(ControlName("updnLMDsce", 3));
    EXPECT_EQ(scene->Min(), 0);
    EXPECT_EQ(scene->Max(), 100);
    EXPECT_EQ(Find<UpDownControl>(ControlName("updnSBC", 4))->Max(), 65534);
}

TEST_F(LoadedWindow, TabStripShowsThePageOfItsSelectedTab) {
    // SBA is switched first and checked again after the SWI changes, which shows that each strip
    // moves only the pages of its own panel.
    window.PanelTabs(PanelId::SBA)->SelectTab(1);
    window.PanelTabs(PanelId::SWI)->SelectTab(1);
    EXPECT_TRUE(window.PanelPage(PanelId::SWI, 1)->isVisibleTo(window.Panel(PanelId::SWI)));
    EXPECT_FALSE(window.PanelPage(PanelId::SWI, 0)->isVisibleTo(window.Panel(PanelId::SWI)));
    window.PanelTabs(PanelId::SWI)->SelectTab(0);
    EXPECT_TRUE(window.PanelPage(PanelId::SWI, 0)->isVisibleTo(window.Panel(PanelId::SWI)));
    EXPECT_TRUE(window.PanelPage(PanelId::SBA, 1)->isVisibleTo(window.Panel(PanelId::SBA)));  // untouched

    // The dimmer panel's strip keeps its page while it is disabled.
    auto* lmd = window.PanelTabs(PanelId::LMD);
    lmd->setEnabled(false);
    lmd->SelectTab(1);
    EXPECT_TRUE(window.PanelPage(PanelId::LMD, 0)->isVisibleTo(window.Panel(PanelId::LMD)));
    EXPECT_FALSE(window.PanelPage(PanelId::LMD, 1)->isVisibleTo(window.Panel(PanelId::LMD)));
}

TEST_F(LoadedWindow, TreeNodesKeepTheirKeys) {
    // A null parent makes the node a top-level item; any other parent takes it as a child.
    QTreeWidgetItem* root = window.AddTreeNode(nullptr, QStringLiteral("DEV"), QStringLiteral("Room 1  [?]"));
    QTreeWidgetItem* module =
        window.AddTreeNode(root, QStringLiteral("Modul_2"), QStringLiteral("QZ-BI8 [Mod. 3]"));
    window.AddTreeNode(module, QStringLiteral("SWI_2_7"), QStringLiteral("Switch 8"));
    EXPECT_EQ(window.TreeView1->topLevelItem(0), root);
    EXPECT_EQ(tavex::mainwindow::NodeKey(window.FindTreeNode(QStringLiteral("SWI_2_7"))),
              QStringLiteral("SWI_2_7"));
    EXPECT_EQ(window.FindTreeNode(QStringLiteral("SWI_2_7"))->parent(), module);
    EXPECT_EQ(window.FindTreeNode(QStringLiteral("SWI_2_8")), nullptr);
    // The kind of a module key is "Mod", the same string that ShowPanel takes for module nodes.
    EXPECT_EQ(tavex::mainwindow::NodeKind(QStringLiteral("Modul_2")), QStringLiteral("Mod"));
}

TEST_F(LoadedWindow, SavesAScreenshotOfItself) {
    const QString path = QString::fromStdString((home.Root() / "window.png").string());
    ASSERT_TRUE(window.SaveScreenshot(path));
    const QImage picture(path);
    // The picture is measured in device pixels: at a ratio of 2 the 800 by 600 window gives 1600
    // by 1200. The window is captured without ever being shown.
    EXPECT_EQ(picture.size(), QSize(800, 600) * window.devicePixelRatio());
    // The directory in this path does not exist and is not created; the failure comes back as
    // false.
    EXPECT_FALSE(window.SaveScreenshot(QString::fromStdString((home.Root() / "missing" / "w.png").string())));
}

}  // namespace

namespace {

TEST_F(LoadedWindow, TabCaptionsShowNamesAsTheyAre) {
    auto* strip = window.PanelTabs(PanelId::SWI);
    strip->SetCaption(0, QStringLiteral("Light & Blind  (Room 1)"));
    EXPECT_EQ(strip->Caption(0), QStringLiteral("Light & Blind  (Room 1)"));
    // Qt reads a single ampersand in a tab text as a shortcut mark, so the strip doubles it for
    // display while Caption returns the name as it was set.
    EXPECT_EQ(strip->Tabs()->tabText(0), QStringLiteral("Light && Blind  (Room 1)"));  // no mnemonic
    // The SWI strip has tabs 0 and 1. Setting a caption for index 2 is ignored and adds no tab.
    strip->SetCaption(2, QStringLiteral("no such tab"));
    EXPECT_EQ(strip->Count(), 2);
}

}  // namespace
