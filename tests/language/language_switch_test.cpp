/*
 * Tests switching the language at run time by the index of a table entry. SwitchLanguage stores
 * the new code, replaces the language object, runs the caption setters, reloads the texts and
 * returns flags for these steps together with a rebuilt menu. The tests compare the flags with the
 * registry, the language state and the messages shown. Each starts in German with a table of three
 * languages, of which French has no library.
 */
#include "language/language_switch.h"
#include "support/program_states.h"

#include "language/languages_ini.h"
#include "language_fixture.h"

namespace tavex::language::test {
namespace {

class LanguageSwitchTest : public LanguageTest {
  protected:
    void SetUp() override {
        LanguageTest::SetUp();
        WriteLanguagesIni(
            "[NumEntries]\nNumberOfLangs=3\n"
            "[0]\nLangNameShort=DE\nLangNameLong=Deutsch\nLangNameDLL=KRB_TAVEXgermanDLL\n"
            "[1]\nLangNameShort=EN\nLangNameLong=English\nLangNameDLL=KRB_TAVEXenglishDLL\n"
            "[2]\nLangNameShort=FR\nLangNameLong=Français\nLangNameDLL=KRB_TAVEXfrenchDLL\n");
        ReadLanguagesIni(tavex::test::Language());
        // The stored code and the current code are separate values, so both are set to give each
        // test a known start.
        StoreLanguageCode("DE");
        tavex::test::Language().CurrentLanguage = "DE";
    }
    std::string StoredCode() {
        return registry::CRegistry().MachineSetting(kPlugInRegistryKey, kProgramLanguageValue);
    }
};

TEST_F(LanguageSwitchTest, SwitchesStoresAndLoadsTheTexts) {
    int captionRuns = 0;
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 1, [&] { ++captionRuns; });
    EXPECT_TRUE(result.Switched && result.Continue && result.Stored && result.TextsLoaded);
    EXPECT_EQ(StoredCode(), "EN");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "en 5333");
    EXPECT_EQ(captionRuns, 1);
    EXPECT_TRUE(result.Menu.Items[1].Checked);
    EXPECT_FALSE(result.Menu.Items[0].Checked);
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(LanguageSwitchTest, FailedRegistryWriteStillSwitchesAndSaysSo) {
    // A plain file where the registry folder belongs makes every write fail.
    std::filesystem::remove_all(home.Root() / "registry");
    std::ofstream(home.Root() / "registry") << "not a folder";
    // The warning about the failed write is the only message expected, so one answer is enough.
    home.Ui().answers.push_back(ui::Answer::Ok);

    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 1);
    EXPECT_TRUE(result.Switched && result.Continue && result.TextsLoaded);
    EXPECT_FALSE(result.Stored);
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    EXPECT_EQ(UiText(tavex::test::Language(), 1002), "en 1002");
    EXPECT_TRUE(result.Menu.Items[1].Checked);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Warning);
    // The wording does not come from the library, whose fake texts would read "en" and a number.
    EXPECT_EQ(home.Ui().shown[0].text,
              "The language choice could not be saved. The next start will use the previous language again.");
}

TEST_F(LanguageSwitchTest, UnregisteredLibraryEndsInGermanWithItsItemChecked) {
    home.Ui().answers.assign({ui::Answer::Ok, ui::Answer::Yes});
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 2);
    EXPECT_TRUE(result.Continue && result.Stored && result.TextsLoaded);
    // The check mark and the stored code keep the choice, FR, while the running program uses DE
    // after the fallback. Code that needs the language in use must therefore look at
    // CurrentLanguage and not at the menu or the registry.
    EXPECT_TRUE(result.Menu.Items[2].Checked);
    EXPECT_EQ(StoredCode(), "FR");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ",");
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "de 5333");
}

TEST_F(LanguageSwitchTest, NoAtTheFallbackAsksTheCallerToEnd) {
    home.Ui().answers.assign({ui::Answer::Ok, ui::Answer::No});
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 2);
    // False tells the caller that no language object could be had and the program should end.
    EXPECT_FALSE(result.Continue);
    EXPECT_FALSE(result.TextsLoaded);
}

TEST_F(LanguageSwitchTest, ALibraryLackingOneTextSwitchesEveryOtherText) {
    // The fake object gets its texts when it is created, so the entry must be removed before the
    // switch.
    libraries["KRB_TAVEXenglishDLL.LanguageRes"].erase(9000);
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 1);
    EXPECT_TRUE(result.TextsLoaded);
    EXPECT_TRUE(home.Ui().shown.empty());
    EXPECT_EQ(UiText(tavex::test::Language(), 9000), "");
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "en 5333");
    // The number after the gap shows that loading went on past the missing text.
    EXPECT_EQ(UiText(tavex::test::Language(), 9001), "en 9001");
}

TEST_F(LanguageSwitchTest, TextsThatCannotBeLoadedAreReported) {
    // Unlike a missing number, which costs one text, this makes the call itself fail, and the
    // loading as a whole then counts as failed. The choice has been stored all the same.
    libraries["KRB_TAVEXenglishDLL.LanguageRes"][9000] = FakeLanguageObject::kBrokenCall;
    home.Ui().answers.push_back(ui::Answer::Ok);
    const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), 1);
    EXPECT_TRUE(result.Stored);
    EXPECT_FALSE(result.TextsLoaded);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    // rfind with position 0 tests for a prefix, which leaves the error details after it open.
    EXPECT_EQ(home.Ui().shown[0].text.rfind("The texts of the language could not be loaded.", 0), 0u);
}

TEST_F(LanguageSwitchTest, IndexWithoutMenuItemChangesNothing) {
    // 3 is the first index past the table, and the last value is the largest std::size_t, which is
    // what a negative index turns into.
    for (std::size_t index : {std::size_t{3}, kMaxLanguages, std::size_t(-1)}) {
        const LanguageSwitchResult result = SwitchLanguage(tavex::test::Language(), index);
        EXPECT_FALSE(result.Switched) << index;
    }
    EXPECT_EQ(StoredCode(), "DE");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    // The index is refused before any library is asked for an object.
    EXPECT_TRUE(created.empty());
}

}  // namespace
}  // namespace tavex::language::test
