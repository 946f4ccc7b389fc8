// The language subsystem against the real language libraries, created by name.
#include <gtest/gtest.h>

#include <fstream>

#include "language/init_language.h"
#include "language/language_code.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "language/language_switch.h"
#include "language/languages_ini.h"
#include "language/ui_text.h"
#include "platform/com/object_factory.h"
#include "platform/registry/c_registry.h"
#include "support/program_states.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::language::test {
namespace {

#if defined(TAVEX_GERMAN_LIBRARY) && defined(TAVEX_ENGLISH_LIBRARY)

// Runs start-up and language switch against the two built libraries, with the table from the demo
// folder. It is compiled only when the paths of both libraries are defined.
class LanguageLibrariesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tavex::test::Language() = LanguageState();
        // Registration maps each ProgID to a library path and has to precede InitLanguage, which
        // creates the object by that name.
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXgermanDLL.LanguageRes", TAVEX_GERMAN_LIBRARY));
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", TAVEX_ENGLISH_LIBRARY));
        const auto folder = home.Root() / "app";
        std::filesystem::create_directories(folder);
        std::ifstream demo(std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "Languages.ini");
        // Without this check a missing demo file would show up only later, as an empty language
        // table.
        ASSERT_TRUE(demo);
        // The output stream is a temporary, so the copy is flushed and closed at the end of this
        // statement, before the file is read.
        std::ofstream(folder / "Languages.ini") << demo.rdbuf();
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kApplicationPathValue,
                                                            folder.string()));
    }
    // The language state outlives the test object, so it is reset to keep one test's language
    // object and texts from reaching the next.
    void TearDown() override { tavex::test::Language() = LanguageState(); }

    // The main window's start-up with a stored choice.
    void StartWith(const std::string& stored) {
        ASSERT_TRUE(
            registry::CRegistry().SetMachineSetting(kPlugInRegistryKey, kProgramLanguageValue, stored));
        // The order matters: the table must be known before InitLanguage can find the library for
        // a code, and the texts can be loaded only from an existing object. The separator is first
        // set without a code and corrected when the stored code is read.
        ReadLanguagesIni(tavex::test::Language());
        SetDecimalSeparator(tavex::test::Language(), "");
        ReadUiLanguageCode(tavex::test::Language());
        ASSERT_TRUE(InitLanguage(tavex::test::Language()));
        LoadUiTexts(tavex::test::Language());
    }

    tavex::test::TempHome home;
};

TEST_F(LanguageLibrariesTest, EnglishStartUp) {
    StartWith("en");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "The manual could not be opened.");
    EXPECT_EQ(UiText(tavex::test::Language(), 1), "1.0.001");
    EXPECT_EQ(UiText(tavex::test::Language(), 3741),
              "(modTausch) The connection to the device is not possible. ");
    EXPECT_EQ(CaptionText(tavex::test::Language(), 1004, "Speichern"), "Save changes to LNS");
    // The library has no text 1006, so the caption becomes empty and does not fall back to the
    // design text.
    EXPECT_EQ(CaptionText(tavex::test::Language(), 1006, "Entwurf"), "");
}

TEST_F(LanguageLibrariesTest, GermanStartUpAndSwitchToEnglish) {
    // A three-letter code is not accepted, so the start-up runs in German.
    StartWith("ENG");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ",");
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "Das Handbuch konnte nicht geöffnet werden.");

    // The index counts table entries from zero, so 1 is English here. Texts and separator change
    // at once, without another start-up.
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 1);
    EXPECT_TRUE(result.Stored && result.TextsLoaded);
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "The manual could not be opened.");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    EXPECT_EQ(registry::CRegistry().MachineSetting(kPlugInRegistryKey, kProgramLanguageValue), "EN");
}

#endif

}  // namespace
}  // namespace tavex::language::test
