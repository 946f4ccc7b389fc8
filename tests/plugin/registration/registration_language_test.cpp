// The registration and application selection windows in the language of the stored choice, from the
// real language libraries: the German fallback, a damaged library, and captions that fit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <fstream>

#include "language/language_state.h"
#include "platform/com/object_factory.h"
#include "platform/registry/c_registry.h"
#include "platform/registry/registry.h"
#include "plugin/apps_extension.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/ui/f_register_plugin.h"
#include "plugin/registration/ui/frm_select_apps.h"
#include "registration_fixture.h"
#include "support/cut_library.h"
#include "support/layout_faults.h"
#include "support/library_texts.h"

namespace tavex::plugin::registration::test {
namespace {

constexpr const char* kFallbackText = "Sprachdatei nicht gefunden. Es wird Deutsch verwendet.";

// A fresh start of the program on its own: the demo language table, both real libraries registered
// (by the fixture), and no text loaded yet.
class RegistrationLanguageTest : public RegistrationTest {
  protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        languageState = language::LanguageState();
        std::ifstream table(TAVEX_DEMO_LANGUAGES_INI);
        ASSERT_TRUE(table);
        std::ofstream(home.Root() / "app" / "Languages.ini") << table.rdbuf();
    }
    void TearDown() override {
        unsetenv("TAVEX_REGISTER_WINDOW");
        RegistrationTest::TearDown();
    }

    void StoreLanguage(const std::string& code) {
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                            language::kProgramLanguageValue, code));
    }
    std::string StoredLanguage() const {
        return registry::CRegistry().MachineSetting(language::kPlugInRegistryKey,
                                                    language::kProgramLanguageValue);
    }

    // The English library as a copy cut inside a loaded segment, registered in its place.
    std::string RegisterTruncatedEnglishLibrary() {
        const auto copy = tavex::test::CopyCutInsideALoadedSegment(TAVEX_ENGLISH_LIBRARY,
                                                                   home.Root() / "libKRB_TAVEXenglishDLL.so");
        EXPECT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", copy.string()));
        return copy.string();
    }

    // The program's registration window, its Register button pressed.
    int RegisterFromTheWindow() {
        setenv("TAVEX_REGISTER_WINDOW", "register", 1);
        return ui::RunRegistrationWindow(States());
    }

    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& box : home.Ui().shown) texts.push_back(box.text);
        return texts;
    }

    static std::string German(int number) { return tavex::test::LibraryTexts().at(number).german; }
    static std::string English(int number) { return tavex::test::LibraryTexts().at(number).english; }
};

// The window's texts are the stored language's; a language whose library cannot be had (none in the
// table, or no table at all) gives the German fallback with its boxes, as the main window does.
TEST_F(RegistrationLanguageTest, TheWindowSpeaksTheStoredLanguageOrFallsBackToGerman) {
    struct Case {
        const char* stored;
        bool table;
        bool fallback;
        bool english;
    };
    const Case cases[] = {
        {"DE", true, false, false},
        {"en", true, false, true},
        {"FR", true, true, false},
        {"EN", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.table ? "" : " without a table"));
        languageState = language::LanguageState();
        home.Ui().shown.clear();
        registry::CRegistry().DeleteMachineKey(language::kPlugInRegistryKey);
        StoreLanguage(c.stored);
        if (!c.table) std::filesystem::remove(home.Root() / "app" / "Languages.ini");
        if (c.fallback)
            home.Ui().answers = {tavex::ui::Answer::Ok, tavex::ui::Answer::Yes, tavex::ui::Answer::Ok};
        else
            home.Ui().answers = {tavex::ui::Answer::Ok};

        EXPECT_EQ(RegisterFromTheWindow(), 0);
        const auto Text = [&c](int number) { return c.english ? English(number) : German(number); };
        std::vector<std::string> expected;
        if (c.fallback) expected = {"", "Weitermachen?"};
        expected.push_back(Text(9082) + " " + Text(9084) + kProgId);
        std::vector<std::string> shown = ShownTexts();
        if (c.fallback && !shown.empty()) {
            EXPECT_EQ(shown[0].rfind(kFallbackText, 0), 0u) << shown[0];
            shown[0].clear();
        }
        EXPECT_EQ(shown, expected);
    }
    // The registration texts live in the libraries only: nothing stands in for texts never loaded.
    EXPECT_EQ(RegistrationText(language::LanguageState(), 1100), "");
    EXPECT_EQ(RegistrationText(language::LanguageState(), 9084), "");
}

TEST_F(RegistrationLanguageTest, TheWindowShowsTheLoadedTexts) {
    StoreLanguage("DE");
    ASSERT_TRUE(ui::LoadRegisterFormLanguage(languageState));
    ui::fRegisterPlugIn german(States());
    EXPECT_EQ(german.cmdRegister->text().toStdString(), "Plug-In &registrieren");
    EXPECT_EQ(german.cmdExit->text().toStdString(), German(1102));
    EXPECT_EQ(german.cmbDeregMode->currentText().toStdString(), "Complete Mode");

    StoreLanguage("EN");
    languageState = language::LanguageState();
    ASSERT_TRUE(ui::LoadRegisterFormLanguage(languageState));
    ui::fRegisterPlugIn english(States());
    EXPECT_EQ(english.cmdRegister->text().toStdString(), "&Register Plug-In");
    EXPECT_TRUE(home.Ui().shown.empty());
}

// A truncated copy of the stored language's library is treated like a missing one: the German
// fallback and its boxes, then the window in German. The stored choice is kept for the day the
// library is mended.
TEST_F(RegistrationLanguageTest, ADamagedLibraryFallsBackToGerman) {
    StoreLanguage("EN");
    const std::string damaged = RegisterTruncatedEnglishLibrary();
    home.Ui().answers = {tavex::ui::Answer::Ok, tavex::ui::Answer::Yes, tavex::ui::Answer::Ok};
    EXPECT_EQ(RegisterFromTheWindow(), 0);
    const std::vector<std::string> shown = ShownTexts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind(kFallbackText, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(damaged), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "Weitermachen?");
    EXPECT_EQ(shown[2], German(9082) + " " + German(9084) + kProgId);
    EXPECT_EQ(StoredLanguage(), "EN");
    EXPECT_EQ(registry::CRegistry().MachineSetting(language::kPlugInRegistryKey, "Version"), kPlugInVersion);
}

TEST_F(RegistrationLanguageTest, NoToGoingOnInGermanEndsWithoutTheWindow) {
    StoreLanguage("EN");
    RegisterTruncatedEnglishLibrary();
    home.Ui().answers = {tavex::ui::Answer::Ok, tavex::ui::Answer::No};
    EXPECT_EQ(RegisterFromTheWindow(), 1);
    EXPECT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(registry::CRegistry().MachineSetting(language::kPlugInRegistryKey, ""), "")
        << "nothing registered";
    EXPECT_EQ(StoredLanguage(), "EN");
}

// Both windows show every caption whole in either language: the German ones are the longer.
TEST_F(RegistrationLanguageTest, BothWindowsFitTheirCaptionsInEitherLanguage) {
    WriteAppsIni(
        "[NumCommands]\nNumberOfApps=3\n"
        "[0]\nProgramId=9FFB722220860400\nDevTemplateName=HV222010\n"
        "[1]\nProgramId=9FFB722345860400\nDevTemplateName=HV234510\n"
        "[2]\nProgramId=9FFB724444060400\nDevTemplateName=HV444410\n");
    auto item = system->Extensions()->Add(kAppsExtensionKey);
    item->SetValue(1, "2");
    item->SetValue(2, "HV222010;HV444410");
    item->SetValue(3, "9FFB722220860400;9FFB724444060400");
    for (const char* code : {"DE", "EN"}) {
        SCOPED_TRACE(code);
        const bool english = std::string(code) == "EN";
        StoreLanguage(code);
        languageState = language::LanguageState();
        ASSERT_TRUE(ui::LoadRegisterFormLanguage(languageState));

        ui::fRegisterPlugIn registration(States());
        registration.show();
        QCoreApplication::processEvents();
        for (const std::string& fault : tavex::test::LayoutFaults(registration)) ADD_FAILURE() << fault;
        EXPECT_EQ(registration.cmdDeregister->text().toStdString(), english ? English(1101) : German(1101));

        commandTable = CommandTableData::Empty();
        ui::frmSelectApps selection(States());
        selection.show();
        QCoreApplication::processEvents();
        for (const std::string& fault : tavex::test::LayoutFaults(selection)) ADD_FAILURE() << fault;
        EXPECT_EQ(selection.lblApplications[0]->text().toStdString(), english ? English(1201) : German(1201));
        EXPECT_EQ(selection.cmdAddAll->text().toStdString(), english ? English(1211) : German(1211));
        EXPECT_EQ(selection.cmdCancel->text().toStdString(), english ? "&Cancel" : "&Abbrechen");
        selection.reject();
    }
}

}  // namespace
}  // namespace tavex::plugin::registration::test
