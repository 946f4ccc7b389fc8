// The language menu switching between the real German and English libraries while a device is open.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidgetItemIterator>

#include "app/editor_list.h"
#include "device_fixture.h"
#include "editors/lma/lma_panel.h"
#include "platform/lns/sim/base_module_responder.h"
#include "language/languages_ini.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/window_lifecycle.h"
#include "platform/com/object_factory.h"
#include "save/save_view.h"

namespace tavex::mainwindow::test {
namespace {

#if defined(TAVEX_GERMAN_LIBRARY) && defined(TAVEX_ENGLISH_LIBRARY)

constexpr int kGerman = 0;
constexpr int kEnglish = 1;

// The program's window, started in German with both language libraries registered.
class LanguageSwitchDeviceTest : public DeviceWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        std::ifstream in(TAVEX_TEXT_TABLE);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& row : langres::ParseTextTable(text.str()).rows) texts[row.number] = row;

        language::Language() = language::LanguageState();
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXgermanDLL.LanguageRes", TAVEX_GERMAN_LIBRARY));
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", TAVEX_ENGLISH_LIBRARY));
        const auto app = home.Root() / "app";
        std::filesystem::create_directories(app);
        std::ofstream(app / "Languages.ini")
            << "[NumEntries]\nNumberOfLangs=2\n"
               "[0]\nLangNameShort=DE\nLangNameLong=&Deutsch\nLangNameMenu=&Sprache\n"
               "LangNameDLL=KRB_TAVEXgermanDLL\n"
               "[1]\nLangNameShort=EN\nLangNameLong=&English\nLangNameMenu=&Language\n"
               "LangNameDLL=KRB_TAVEXenglishDLL\n";
        ASSERT_TRUE(platform::CRegistry().SetMachineSetting(language::kAppRegistryKey,
                                                          language::kApplicationPathValue, app.string()));
        ASSERT_TRUE(platform::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                          language::kProgramLanguageValue, "DE"));
        language::ReadLanguagesIni();

        app::RegisterEditors();
        host = MakeMainWindow();
        // As the program does: the stand-in devices answer explicit messages as a base module.
        server->SetMessageResponder(sim::MakeBaseModuleResponder());
        ui::SetUi(std::shared_ptr<ui::UiServices>(std::shared_ptr<void>{}, &Ui()));
        main = &static_cast<FrameworkWindow&>(*host).Window();
        Lifecycle().EndProcess = [] {};
    }
    void TearDown() override {
        host.reset();
        save::SetSaveView(nullptr);
        Lifecycle() = WindowLifecycle{};
        SwitchSteps() = LanguageSwitchSteps{};
        language::Language() = language::LanguageState();
        DeviceWindowTest::TearDown();
    }

    QString Text(int number, int lang) const {
        const langres::TextRow& row = texts.at(number);
        return QString::fromStdString(lang == kEnglish ? row.english : row.german);
    }

    QTreeWidgetItem* FirstLmaNode() const {
        for (QTreeWidgetItemIterator it(main->TreeView1); *it; ++it)
            if (NodeKey(*it).startsWith(QStringLiteral("LMA_"))) return *it;
        return nullptr;
    }

    // What the window shows of the open device in `lang`.
    void ExpectShownIn(int lang, int powerUpText) {
        SCOPED_TRACE(lang == kEnglish ? "English" : "German");
        EXPECT_EQ(main->mnuFile->title().toStdString(), Text(1000, lang).toStdString());
        EXPECT_TRUE(main->mnuDeutschEnglisch[lang]->isChecked());
        EXPECT_FALSE(main->mnuDeutschEnglisch[1 - lang]->isChecked());
        EXPECT_EQ(language::Language().DecimalSeparator, lang == kEnglish ? "." : ",");

        const QString state = Text(5307, lang);
        EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).toStdString(),
                  (QStringLiteral("Lamps  [") + state + u']').toStdString());
        const QString status = main->StatusText();
        EXPECT_TRUE(status.startsWith(QStringLiteral("\"Lamps\" [") + Text(9000, lang) +
                                      QStringLiteral(": ") + state + QStringLiteral("] - ") +
                                      Text(9003, lang)))
            << status.toStdString();

        EXPECT_TRUE(main->Panel(PanelId::LMA)->isVisible());
        auto* panel = editors::lma::LmaPanel::Of(main);
        EXPECT_EQ(panel->cbxLMApower[0]->currentText().toStdString(), Text(powerUpText, lang).toStdString());
    }

    std::map<int, langres::TextRow> texts;
    std::shared_ptr<plugin::MainWindowHost> host;
    fMain* main = nullptr;
};

TEST_F(LanguageSwitchDeviceTest, SwitchingBackAndForthRewritesWhatShowsTheOpenDevice) {
    constexpr int kOff = 9038, kOn = 9039;
    ASSERT_EQ(language::Language().CurrentLanguage, "DE");
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    QTreeWidgetItem* node = FirstLmaNode();
    ASSERT_NE(node, nullptr) << DescribeDeviceTree(*main->TreeView1).toStdString();
    emit main->TreeView1->itemClicked(node, 0);
    auto* panel = editors::lma::LmaPanel::Of(main);
    ASSERT_NE(panel, nullptr);
    ExpectShownIn(kGerman, kOff);
    model::ModelState& m = model::Model();
    const int module = m.CurrentModule;
    const int block = m.CurrentBlock;

    main->mnuDeutschEnglisch[kEnglish]->trigger();
    EXPECT_EQ(language::Language().CurrentLanguage, "EN");
    ExpectShownIn(kEnglish, kOff);
    EXPECT_EQ(m.CurrentModule, module);
    EXPECT_EQ(m.CurrentBlock, block);

    // A pick written now carries the English decimal mark.
    QComboBox* powerUp = panel->cbxLMApower[0];
    powerUp->setCurrentIndex(powerUp->findText(Text(kOn, kEnglish)));
    main->mnuDataCpWrite->trigger();
    const auto& property = m.Modules()
                               .at(module)
                               .List(model::BlockListKind::LMA)
                               .at(block)
                               .Entries.at(editors::lma::lma_entry::kPowerUp)
                               .Property;
    ASSERT_TRUE(property);
    EXPECT_EQ(property->Value(), "SET_ON 0.0 0.00");

    main->mnuDeutschEnglisch[kGerman]->trigger();
    EXPECT_EQ(language::Language().CurrentLanguage, "DE");
    ExpectShownIn(kGerman, kOn);
    EXPECT_TRUE(Ui().shown.empty()) << Ui().shown.front().text;
}

// The module overview of the device panel carries one visible heading in each language, though
// the label and the frame there are given the same text.
TEST_F(LanguageSwitchDeviceTest, TheModuleOverviewHeadingStandsOnce) {
    const QWidget* page = main->PanelPage(PanelId::DEV, 0);
    ASSERT_NE(page, nullptr);
    for (int lang : {kGerman, kEnglish}) {
        main->mnuDeutschEnglisch[lang]->trigger();
        const QString heading = Text(2003, lang);
        int shown = 0;
        for (const QLabel* label : page->findChildren<QLabel*>())
            shown += label->isVisibleTo(page) && label->text() == heading;
        for (const QGroupBox* frame : page->findChildren<QGroupBox*>())
            shown += frame->isVisibleTo(page) && frame->title() == heading;
        EXPECT_EQ(shown, 1) << heading.toStdString();
    }
}

#endif

}  // namespace
}  // namespace tavex::mainwindow::test
