// The start of the program's window without a display when the stored language's library is missing.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <fstream>

#include "app/editor_list.h"
#include "device_fixture.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "language/ui_text.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/window_lifecycle.h"
#include "platform/com/object_factory.h"
#include "save/save_view.h"
#include "support/cut_library.h"
#include "support/library_texts.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow::test {
namespace {

#if defined(TAVEX_GERMAN_LIBRARY) && defined(TAVEX_ENGLISH_LIBRARY)

// Each row makes the library of the stored language unusable in its own way: no such library is
// registered, or the registered file is damaged.
struct StartCase {
    const char* name;
    const char* stored;
    const char* germanLibrary;      // LangNameDLL of the "DE" entry
    const char* englishLibrary;     // LangNameDLL of the "EN" entry
    bool truncatedEnglish = false;  // the English library registered is a copy cut inside a loaded segment
};

class StartLanguageTest : public DeviceWindowTest, public ::testing::WithParamInterface<StartCase> {
  protected:
    // The German texts go into a map first, as the expected values. The language state is shared
    // by the tests, so it starts blank here and holds nothing from an earlier window.
    void SetUp() override {
        DeviceWindowTest::SetUp();
        for (const auto& [number, row] : tavex::test::LibraryTexts()) german[number] = row.german;
        tavex::test::Language() = language::LanguageState();
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXgermanDLL.LanguageRes", TAVEX_GERMAN_LIBRARY));
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", TAVEX_ENGLISH_LIBRARY));
    }
    // The window goes first, while the save view and the user interface it works with are still in
    // place. After that the shared states let go of them, and the base fixture comes down last.
    void TearDown() override {
        host.reset();
        save::InstallSaveView(tavex::test::Save(), tavex::test::Model(), nullptr);
        tavex::test::Language() = language::LanguageState();
        ui::SetUi(nullptr);
        DeviceWindowTest::TearDown();
    }

    // Writes what a start reads: the language list, the folder it lies in and the stored language.
    // It has to run before the window is made, because the start takes its language from these.
    void Install(const StartCase& c) {
        const auto app = home.Root() / "app";
        std::filesystem::create_directories(app);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ReadLanguagesIni opens it. Sections count from 0: with NumberOfLangs=2
        // they are [0] and [1].
        std::ofstream(app / "Languages.ini")
            << "[NumEntries]\nNumberOfLangs=2\n"
            << "[0]\nLangNameShort=DE\nLangNameLong=&Deutsch\nLangNameDLL=" << c.germanLibrary
            << "\n[1]\nLangNameShort=EN\nLangNameLong=&English\n"
            << "LangNameDLL=" << c.englishLibrary << "\n";
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                            language::kApplicationPathValue, app.string()));
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                            language::kProgramLanguageValue, c.stored));
        // The copy is registered under the name SetUp already used for the intact library, so the
        // entry in Languages.ini still names a registered library and only its file is bad.
        if (c.truncatedEnglish) {
            const auto copy = tavex::test::CopyCutInsideALoadedSegment(
                TAVEX_ENGLISH_LIBRARY, home.Root() / "libKRB_TAVEXenglishDLL.so");
            ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", copy.string()));
        }
        language::ReadLanguagesIni(
            tavex::test::Language());  // what the plug-in object's construction does first
    }

    // Uses at, so a number the library texts lack throws and fails the test instead of comparing
    // against an empty text.
    QString German(int number) const { return QString::fromStdString(german.at(number)); }

    std::map<int, std::string> german;
    std::shared_ptr<plugin::MainWindowHost> host;
};

// Unattended, the fallback boxes are answered (OK, Yes) and the whole window is German, texts and
// captions alike, from the German library the fallback created. A damaged library counts as missing.
TEST_P(StartLanguageTest, MissingLibraryFallsBackToGermanWithoutADisplay) {
    Install(GetParam());
    app::RegisterEditors(tavex::test::Panels());
    host = MakeMainWindow(tavex::test::TestWindowContext());
    fMain& main = static_cast<FrameworkWindow&>(*host).Window();

    // The current language becomes DE even in the rows that stored EN.
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_EQ(QString::fromStdString(language::UiText(tavex::test::Language(), 2001)), German(2001));
    EXPECT_EQ(QString::fromStdString(language::UiText(tavex::test::Language(), 5323)), German(5323));
    EXPECT_EQ(main.mnuFile->title(), German(1000));
    EXPECT_EQ(main.mnuDataCpWrite->text(), German(1001));
    EXPECT_EQ(main.StatusText(), German(2001) + QStringLiteral(" Info"));
    // This caption comes from LangNameLong in Languages.ini, not from a library, so it keeps its
    // ampersand. The file lists two languages, which take items 0 and 1 and leave item 2 hidden.
    EXPECT_EQ(main.mnuDeutschEnglisch[0]->text(), QStringLiteral("&Deutsch"));
    EXPECT_TRUE(main.mnuDeutschEnglisch[0]->isChecked());
    EXPECT_FALSE(main.mnuDeutschEnglisch[2]->isVisible());
    // Stops the test here if no library object was created, since the next check dereferences it.
    ASSERT_TRUE(tavex::test::Language().LanguageResource);
    EXPECT_EQ(QString::fromStdString(language::LoadText(*tavex::test::Language().LanguageResource, 1004)),
              German(1004));
    EXPECT_EQ(main.imgToolbarLNSsave->toolTip(), German(1004));
}

// In EnglishMissing the stored EN leads to entry [1], whose KRB_TAVEXmissingDLL is never
// registered. In GermanEntryMissing the DE entry itself names that library, so German can only
// come from the registered KRB_TAVEXgermanDLL, which no entry names there. The row names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Libraries, StartLanguageTest,
    ::testing::Values(StartCase{"EnglishMissing", "EN", "KRB_TAVEXgermanDLL", "KRB_TAVEXmissingDLL"},
                      StartCase{"GermanEntryMissing", "DE", "KRB_TAVEXmissingDLL", "KRB_TAVEXenglishDLL"},
                      StartCase{"EnglishTruncated", "EN", "KRB_TAVEXgermanDLL", "KRB_TAVEXenglishDLL", true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

#endif

}  // namespace
}  // namespace tavex::mainwindow::test
