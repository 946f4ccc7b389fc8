// The language menu switching between the real German and English libraries while a device is open.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <fstream>

#include "app/editor_list.h"
#include "editors/lma/lma_panel.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/window_lifecycle.h"
#include "platform/com/object_factory.h"
#include "program_window_fixture.h"
#include "save/save_view.h"
#include "support/cut_library.h"
#include "support/languages_ini_text.h"
#include "support/layout_faults.h"
#include "support/library_texts.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "text/app_registry_key.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow::test {
namespace {

#if defined(TAVEX_GERMAN_LIBRARY) && defined(TAVEX_ENGLISH_LIBRARY)

// The two values index the menu items and also select the column of the library texts. As they are
// 0 and 1, 1 - lang is the other language.
constexpr int kGerman = 0;
constexpr int kEnglish = 1;

// The program's window, started in German with both language libraries registered.
class LanguageSwitchDeviceTest : public ProgramWindowTest {
  protected:
    // The window is made last, because the libraries, Languages.ini and the stored language must
    // be in place when it starts.
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        texts = tavex::test::LibraryTexts();

        // The language state is shared between tests, so a fresh one keeps an earlier test's
        // language from leaking into this start.
        tavex::test::Language() = language::LanguageState();
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXgermanDLL.LanguageRes", TAVEX_GERMAN_LIBRARY));
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", TAVEX_ENGLISH_LIBRARY));
        const auto app = home.Root() / "app";
        std::filesystem::create_directories(app);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before ReadLanguagesIni runs.
        std::ofstream(app / "Languages.ini") << tavex::test::kGermanEnglishLanguagesIni;
        // The application path points to the folder that has just received Languages.ini.
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                            language::kApplicationPathValue, app.string()));
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                            language::kProgramLanguageValue, "DE"));
        language::ReadLanguagesIni(tavex::test::Language());

        MakeProgramWindow(Ui());
    }
    void TearDown() override {
        // The host goes first, while the language and model states it was working with are still
        // as the test left them; only then are the save view detached and the language reset.
        host.reset();
        save::InstallSaveView(tavex::test::Save(), tavex::test::Model(), nullptr);
        tavex::test::Language() = language::LanguageState();
        DeviceWindowTest::TearDown();
    }

    // The expected text comes straight from the rows read in SetUp and not from the current
    // language state, so a switch that picks the wrong language cannot also change the
    // expectation. An unknown number throws from at().
    QString Text(int number, int lang) const {
        const langres::TextRow& row = texts.at(number);
        return QString::fromStdString(lang == kEnglish ? row.english : row.german);
    }

    // The iterator visits a parent before its children, so this is the topmost LMA node in the
    // tree. It returns null when there is none, and callers must check that before clicking.
    QTreeWidgetItem* FirstLmaNode() const {
        for (QTreeWidgetItemIterator it(main->TreeView1); *it; ++it)
            if (NodeKey(*it).startsWith(QStringLiteral("LMA_"))) return *it;
        return nullptr;
    }

    // What the window shows of the open device in `lang`.
    void ExpectShownIn(int lang, int powerUpText) {
        // The trace names the language in each failure, since the same checks run several times
        // within one test.
        SCOPED_TRACE(lang == kEnglish ? "English" : "German");
        EXPECT_EQ(main->mnuFile->title().toStdString(), Text(1000, lang).toStdString());
        EXPECT_TRUE(main->mnuDeutschEnglisch[lang]->isChecked());
        // Exactly one of the two items may carry the mark, so the other one is checked as well.
        EXPECT_FALSE(main->mnuDeutschEnglisch[1 - lang]->isChecked());
        EXPECT_EQ(tavex::test::Language().DecimalSeparator, lang == kEnglish ? "." : ",");

        // The same state text must appear in the tree root and in the status line, which shows
        // that both were rewritten.
        const QString state = Text(5307, lang);
        EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).toStdString(),
                  (QStringLiteral("Lamps  [") + state + u']').toStdString());
        const QString status = main->StatusText();
        // Only the beginning is compared: the quoted name, then text 9000 and the state in
        // brackets, then text 9003. What follows is left open.
        EXPECT_TRUE(status.startsWith(QStringLiteral("\"Lamps\" [") + Text(9000, lang) +
                                      QStringLiteral(": ") + state + QStringLiteral("] - ") +
                                      Text(9003, lang)))
            << status.toStdString();

        EXPECT_TRUE(main->Panel(PanelId::LMA)->isVisible());
        auto* panel = editors::lma::LmaPanel::Of(main);
        // The caller names the expected text by number, because the choice in this box changes
        // during a test while its language follows the switch.
        EXPECT_EQ(panel->cbxLMApower[0]->currentText().toStdString(), Text(powerUpText, lang).toStdString());
    }

    // Both languages of each library text by number, filled in SetUp before a test asks for one.
    std::map<int, langres::TextRow> texts;
};

TEST_F(LanguageSwitchDeviceTest, SwitchingBackAndForthRewritesWhatShowsTheOpenDevice) {
    // Text numbers of the two power-up choices, not positions in the combo box.
    constexpr int kOff = 9038, kOn = 9039;
    ASSERT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    QTreeWidgetItem* node = FirstLmaNode();
    ASSERT_NE(node, nullptr) << DescribeDeviceTree(*main->TreeView1).toStdString();
    // Emitting the signal takes the place of a mouse click on the node and brings up its panel
    // with the block's values.
    emit main->TreeView1->itemClicked(node, 0);
    auto* panel = editors::lma::LmaPanel::Of(main);
    ASSERT_NE(panel, nullptr);
    ExpectShownIn(kGerman, kOff);
    model::ModelState& m = tavex::test::Model();
    // Module and block are noted before the switch, since refilling the panel must come back to
    // the same block.
    const int module = m.CurrentModule;
    const int block = m.CurrentBlock;

    main->mnuDeutschEnglisch[kEnglish]->trigger();
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    ExpectShownIn(kEnglish, kOff);
    EXPECT_EQ(m.CurrentModule, module);
    EXPECT_EQ(m.CurrentBlock, block);

    // A pick written now carries the English decimal mark.
    QComboBox* powerUp = panel->cbxLMApower[0];
    // The entry is looked up by its English text, so this also needs the list itself to have been
    // translated. If it were not found, findText would give -1 and no choice would be selected.
    powerUp->setCurrentIndex(powerUp->findText(Text(kOn, kEnglish)));
    main->mnuDataCpWrite->trigger();
    const auto& property = m.Modules()
                               .at(module)
                               .List(model::BlockListKind::LMA)
                               .at(block)
                               .Entries.at(editors::lma::lma_entry::kPowerUp)
                               .Property;
    ASSERT_TRUE(property);
    // The point comes from the English decimal separator; in German the separator is a comma.
    EXPECT_EQ(property->Value(), "SET_ON 0.0 0.00");

    main->mnuDeutschEnglisch[kGerman]->trigger();
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    // The choice is now kOn, because the value written in English must still be selected when the
    // panel is filled again in German.
    ExpectShownIn(kGerman, kOn);
    EXPECT_TRUE(Ui().shown.empty()) << Ui().shown.front().text;
}

// A damaged English library, chosen while a device is open with a change not yet saved, is treated
// like a missing one: the German fallback with its boxes, the window stays German, and the change is
// still there to be saved.
TEST_F(LanguageSwitchDeviceTest, ADamagedLibraryFallsBackToGermanAndKeepsThePendingChange) {
    constexpr int kOn = 9039;
    // The cut copy lies in the test's own folder, so the real library stays untouched for other
    // tests.
    const auto damaged = tavex::test::CopyCutInsideALoadedSegment(TAVEX_ENGLISH_LIBRARY,
                                                                  home.Root() / "libKRB_TAVEXenglishDLL.so");
    // This replaces the registration made in SetUp under the same name, so the next switch to
    // English meets the damaged file.
    ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", damaged.string()));

    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    QTreeWidgetItem* node = FirstLmaNode();
    ASSERT_NE(node, nullptr);
    emit main->TreeView1->itemClicked(node, 0);
    auto* panel = editors::lma::LmaPanel::Of(main);
    ASSERT_NE(panel, nullptr);
    QComboBox* powerUp = panel->cbxLMApower[0];
    powerUp->setCurrentIndex(powerUp->findText(Text(kOn, kGerman)));
    model::ModelState& m = tavex::test::Model();
    // The choice alone counts as one change and nothing has been written yet. The rest of the test
    // depends on this starting point.
    ASSERT_EQ(m.ChangeCount, 1);

    // Ok closes the notice and Yes agrees to go on in German; No would end the program instead.
    Ui().answers = {ui::Answer::Ok, ui::Answer::Yes};
    main->mnuDeutschEnglisch[kEnglish]->trigger();
    ASSERT_EQ(Ui().shown.size(), 2u);
    // A result of 0 from rfind with start position 0 means that the text begins with this
    // sentence. The path of the damaged file must follow somewhere in the same box.
    EXPECT_EQ(Ui().shown[0].text.rfind("Sprachdatei nicht gefunden. Es wird Deutsch verwendet.", 0), 0u);
    EXPECT_NE(Ui().shown[0].text.find(damaged.string()), std::string::npos) << Ui().shown[0].text;
    EXPECT_EQ(Ui().shown[1].text, "Weitermachen?");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_EQ(main->mnuFile->title(), Text(1000, kGerman));
    EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0),
              QStringLiteral("Lamps  [") + Text(5307, kGerman) + u']');

    // The count and the choice are checked before writing, and the count must then fall to 0,
    // which shows that the change was really kept and not merely still displayed.
    EXPECT_EQ(m.ChangeCount, 1);
    EXPECT_EQ(powerUp->currentText(), Text(kOn, kGerman));
    main->mnuDataCpWrite->trigger();
    EXPECT_EQ(m.ChangeCount, 0);
    const auto& property = m.Modules()
                               .at(m.CurrentModule)
                               .List(model::BlockListKind::LMA)
                               .at(m.CurrentBlock)
                               .Entries.at(editors::lma::lma_entry::kPowerUp)
                               .Property;
    ASSERT_TRUE(property);
    // Only the command word is compared here, as the numbers after it are not what this test is
    // about.
    EXPECT_EQ(property->Value().rfind("SET_ON", 0), 0u) << property->Value();
}

// The heading "Aktiv?" stands over the check boxes of the scene rows, which line up, and a row
// drawn bold (changed) moves none of its controls.
void ExpectSteadySceneRows(QWidget& page) {
    using widgets::ControlName;
    // Positions are mapped to the page, so controls with different parents can be compared. A
    // missing control is reported and yields an empty rectangle, which lets the remaining checks
    // run.
    auto at = [&page](const QString& name) {
        QWidget* w = page.findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w ? QRect(w->mapTo(&page, QPoint(0, 0)), w->size()) : QRect();
    };
    const QRect heading = at(ControlName("lblScene", 1));
    for (int row = 0; row < 5; ++row) {
        const QRect check = at(ControlName("chkDVCsceActive", row));
        EXPECT_EQ(check.left(), at(ControlName("chkDVCsceActive", 0)).left()) << "row " << row;
        // The middle of the check box must lie within the width of the heading, so the two need
        // not share a left edge.
        EXPECT_TRUE(heading.left() <= check.center().x() && check.center().x() <= heading.right())
            << "row " << row;
        EXPECT_LT(heading.bottom(), check.top());
    }
    const QStringList moving = {ControlName("chkDVCsceActive", 2), ControlName("txtDVCsce", 2),
                                ControlName("lblDVC_devOcc", 7), ControlName("lblDVC_devOcc", 8)};
    // The places are taken before anything is marked and serve as the reference for the comparison
    // below.
    std::vector<QRect> before;
    for (const QString& name : moving) before.push_back(at(name));
    for (int label : {6, 7, 8})
        widgets::MarkChanged(page.findChild<QWidget*>(ControlName("lblDVC_devOcc", label)), -1);
    widgets::MarkChanged(page.findChild<QWidget*>(ControlName("txtDVCsce", 2)), -1);
    // Bold text can change size hints and so trigger a new layout. Pending events are handled
    // first, or the old places would be measured.
    QCoreApplication::processEvents();
    for (int i = 0; i < moving.size(); ++i)
        EXPECT_EQ(at(moving[i]), before[static_cast<std::size_t>(i)]) << moving[i].toStdString();
    // The marks are taken back because the same page is used again for the next language.
    for (int label : {6, 7, 8})
        widgets::MarkChanged(page.findChild<QWidget*>(ControlName("lblDVC_devOcc", label)), 0);
    widgets::MarkChanged(page.findChild<QWidget*>(ControlName("txtDVCsce", 2)), 0);
}

// The window's own device and module views and the device control panel, in both languages, after
// a switch through the menu: each view is pictured (into $TAVEX_PANEL_PICTURES when set) and checked
// for clipped, overlapping or misplaced controls. Every editor kind's pages have their own check in
// tests/editors (panel_layout_test.cpp).
TEST_F(LanguageSwitchDeviceTest, TheWindowsViewsAreLaidOutWholeInBothLanguages) {
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    const QString folder = qEnvironmentVariableIsSet("TAVEX_PANEL_PICTURES")
                               ? qEnvironmentVariable("TAVEX_PANEL_PICTURES")
                               : QString::fromStdString(home.Root().string());
    struct View {
        const char* name;
        QString node;
        PanelId panel;
        int tab;
    };
    // The device and the module view share the first page of the DEV panel and differ only in the
    // node clicked.
    const View views[] = {
        {"device", QStringLiteral("DEV"), PanelId::DEV, 0},
        {"module", QStringLiteral("Modul_1"), PanelId::DEV, 0},
        {"dvc", QStringLiteral("DVC_0_0"), PanelId::DVC, 0},
    };
    for (int lang : {kGerman, kEnglish}) {
        // The first round triggers German while the window is already German, so choosing the
        // current language must leave the views in order too.
        main->mnuDeutschEnglisch[lang]->trigger();
        for (const View& view : views) {
            SCOPED_TRACE(std::string(view.name) + (lang == kEnglish ? " en" : " de"));
            // The node is looked up by key in every round, so no pointer has to survive a language
            // switch.
            QTreeWidgetItem* node = main->FindTreeNode(view.node);
            ASSERT_NE(node, nullptr);
            emit main->TreeView1->itemClicked(node, 0);
            main->PanelTabs(view.panel)->SelectTab(view.tab);
            // The panel must have finished its layout before it is pictured and measured.
            QCoreApplication::processEvents();
            // The English view of "dvc", for example, goes to panel-dvc-en.png, so the two
            // languages do not overwrite each other.
            const QString file =
                folder + QStringLiteral("/panel-%1-%2.png")
                             .arg(QLatin1String(view.name),
                                  lang == kEnglish ? QStringLiteral("en") : QStringLiteral("de"));
            EXPECT_TRUE(main->SaveScreenshot(file));
            QWidget* page = main->PanelPage(view.panel, view.tab);
            // Each fault becomes a failure of its own and the loop goes on, so one run lists the
            // faults of all views.
            for (const std::string& fault : tavex::test::LayoutFaults(*page)) ADD_FAILURE() << fault;
            if (view.panel == PanelId::DVC) ExpectSteadySceneRows(*page);
        }
    }
    Ui().shown.clear();
}

// The module overview of the device panel carries one visible heading in each language, though
// the label and the frame there are given the same text.
TEST_F(LanguageSwitchDeviceTest, TheModuleOverviewHeadingStandsOnce) {
    // No device is opened here. The page is fetched once, and its headings must follow both
    // switches.
    const QWidget* page = main->PanelPage(PanelId::DEV, 0);
    ASSERT_NE(page, nullptr);
    for (int lang : {kGerman, kEnglish}) {
        main->mnuDeutschEnglisch[lang]->trigger();
        const QString heading = Text(2003, lang);
        int shown = 0;
        // isVisibleTo asks whether the label would be seen if the page were shown, so the window
        // itself need not be visible. Each match adds 1.
        for (const QLabel* label : page->findChildren<QLabel*>())
            shown += label->isVisibleTo(page) && label->text() == heading;
        for (const QGroupBox* frame : page->findChildren<QGroupBox*>())
            shown += frame->isVisibleTo(page) && frame->title() == heading;
        // Labels and frames are counted together: 2 would mean the heading stands twice, and 0
        // that it is hidden or not translated.
        EXPECT_EQ(shown, 1) << heading.toStdString();
    }
}

#endif

}  // namespace
}  // namespace tavex::mainwindow::test
