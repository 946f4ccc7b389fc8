/*
 * Tests the path from the stored language code to the decimal separator and the language menu. The
 * code is read from the registry into the language state, where it decides the separator and which
 * menu items are checked. Both groups of tests use the LanguageTest fixture under another name, so
 * each test starts with a fresh state.
 */
#include "language/language_code.h"
#include "support/program_states.h"

#include "language/language_menu.h"
#include "language/languages_ini.h"
#include "language_fixture.h"

namespace tavex::language::test {
namespace {

using LanguageCodeTest = LanguageTest;

TEST_F(LanguageCodeTest, StoredCodeIsUpperCasedOrGerman) {
    const struct {
        const char* stored;
        const char* current;
    } cases[] = {{"en", "EN"}, {"En", "EN"}, {"DE", "DE"}, {"ENG", "DE"}, {"", "DE"}, {"E", "DE"}};
    // Two-letter codes are upper-cased, while codes of zero, one or three letters end as DE.
    for (const auto& c : cases) {
        StoreLanguageCode(c.stored);
        ReadUiLanguageCode(tavex::test::Language());
        EXPECT_EQ(tavex::test::Language().CurrentLanguage, c.current) << c.stored;
    }
}

TEST_F(LanguageCodeTest, DecimalSeparatorFollowsTheCode) {
    // A given separator wins over the code, as in the last case. Without one, only "EN" in
    // capitals gives a point; "en" gives a comma, so the code has to be upper-cased before the
    // separator is chosen.
    const struct {
        const char* code;
        const char* given;
        const char* expected;
    } cases[] = {{"EN", "", "."}, {"DE", "", ","}, {"en", "", ","}, {"", "", ","}, {"DE", ".", "."}};
    for (const auto& c : cases) {
        tavex::test::Language().CurrentLanguage = c.code;
        EXPECT_EQ(SetDecimalSeparator(tavex::test::Language(), c.given), c.expected)
            << c.code << " / " << c.given;
        EXPECT_EQ(tavex::test::Language().DecimalSeparator, c.expected);
    }
}

TEST_F(LanguageCodeTest, SeparatorIsSetAgainOnceTheStoredCodeIsRead) {
    StoreLanguageCode("en");
    SetDecimalSeparator(tavex::test::Language(), "");  // as the plug-in object does, before any code is known
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ",");
    // The comma above was chosen for an empty code. Reading the code must itself choose again, or
    // an English user would keep the comma.
    ReadUiLanguageCode(tavex::test::Language());
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
}

using LanguageMenuTest = LanguageTest;

TEST_F(LanguageMenuTest, ChecksTheCurrentLanguageAndHidesUnusedItems) {
    WriteGermanEnglishTable();
    ReadLanguagesIni(tavex::test::Language());
    tavex::test::Language().CurrentLanguage = "en";
    const LanguageMenu menu = BuildLanguageMenu(tavex::test::Language());
    // Building the menu also changes the state: the lower-case code set above is upper-cased in
    // place.
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(menu.Items[0], (LanguageMenuItem{"Deutsch", true, true, false}));
    EXPECT_EQ(menu.Items[1], (LanguageMenuItem{"English", true, true, true}));
    // An item beyond the table keeps a placeholder caption and has its flags off.
    EXPECT_EQ(menu.Items[9], (LanguageMenuItem{"Sprache_9", false, false, false}));
    EXPECT_EQ(menu.ManualCaption, "Manual (PDF)");
}

TEST_F(LanguageMenuTest, TwoEntriesWithTheSameCodeAreBothChecked) {
    WriteLanguagesIni(
        "[NumEntries]\nNumberOfLangs=2\n"
        "[0]\nLangNameShort=EN\nLangNameLong=English\nLangMenuMan=first\nLangNameMenu=Lang 1\n"
        "[1]\nLangNameShort=EN\nLangNameLong=English (UK)\nLangMenuMan=second\nLangNameMenu=Lang 2\n");
    ReadLanguagesIni(tavex::test::Language());
    tavex::test::Language().CurrentLanguage = "EN";
    const LanguageMenu menu = BuildLanguageMenu(tavex::test::Language());
    EXPECT_TRUE(menu.Items[0].Checked);
    EXPECT_TRUE(menu.Items[1].Checked);
    // With two matching entries the menu takes the manual caption of the last one, whereas
    // MenuTextsFor below takes the first.
    EXPECT_EQ(menu.ManualCaption, "second");
    // The menu text setter takes the first entry.
    EXPECT_EQ(MenuTextsFor(tavex::test::Language(), "EN").LanguageMenuCaption, "Lang 1");
    EXPECT_EQ(MenuTextsFor(tavex::test::Language(), "EN").ManualCaption, "first");
}

TEST_F(LanguageMenuTest, EmptyTableKeepsOneVisibleUncheckedItem) {
    WriteLanguagesIni("[NumEntries]\nNumberOfLangs=0\n");
    ReadLanguagesIni(tavex::test::Language());
    tavex::test::Language().CurrentLanguage = "DE";
    const LanguageMenu menu = BuildLanguageMenu(tavex::test::Language());
    EXPECT_EQ(menu.Items[0], (LanguageMenuItem{"", true, true, false}));
    // Without a matching entry the menu leaves the manual caption unset, which differs from an
    // empty text. MenuTextsFor supplies a default caption in the same situation.
    EXPECT_FALSE(menu.ManualCaption.has_value());
    EXPECT_EQ(MenuTextsFor(tavex::test::Language(), "DE").LanguageMenuCaption, "");
    EXPECT_EQ(MenuTextsFor(tavex::test::Language(), "DE").ManualCaption, "Manual tavex LON QZ-CPU");
}

TEST_F(LanguageMenuTest, MoreThanTenLanguagesGiveTenItems) {
    LanguageEntry entry;
    entry.LangNameShort = "XX";
    entry.LangNameLong = "Item";
    // The entries go straight into the state, so no limit applied while reading the file can
    // interfere. All 12 are alike, and the two beyond the tenth simply get no item.
    tavex::test::Language().Languages.assign(12, entry);
    tavex::test::Language().CurrentLanguage = "XX";
    const LanguageMenu menu = BuildLanguageMenu(tavex::test::Language());
    for (const LanguageMenuItem& item : menu.Items)
        EXPECT_EQ(item, (LanguageMenuItem{"Item", true, true, true}));
}

}  // namespace
}  // namespace tavex::language::test
