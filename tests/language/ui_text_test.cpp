/*
 * Loads the numbered interface texts from fake language libraries and checks which numbers are
 * asked for, what UiText then returns and what survives a failure. Each test sets a language code
 * through Load; the language table written in SetUp turns the code into a library, whose texts go
 * into the shared language state. The fakes answer with the language and the number, such as "en
 * 5300", so a text left over from an earlier load can be told from a new one.
 */
#include "language/ui_text.h"
#include "support/program_states.h"

#include <algorithm>

#include "language/languages_ini.h"
#include "language_fixture.h"

namespace tavex::language::test {
namespace {

class UiTextTest : public LanguageTest {
  protected:
    // EN and ENG name the same library on purpose: a three-character code can then load English
    // texts while the code itself is changed.
    void SetUp() override {
        LanguageTest::SetUp();
        WriteLanguagesIni(
            "[NumEntries]\nNumberOfLangs=3\n"
            "[0]\nLangNameShort=DE\nLangNameDLL=KRB_TAVEXgermanDLL\n"
            "[1]\nLangNameShort=EN\nLangNameDLL=KRB_TAVEXenglishDLL\n"
            "[2]\nLangNameShort=ENG\nLangNameDLL=KRB_TAVEXenglishDLL\n");
        ReadLanguagesIni(tavex::test::Language());
    }
    // The code has to be set before the load, which picks the library by it. Errors of the load
    // pass through to the test.
    void Load(const std::string& code) {
        tavex::test::Language().CurrentLanguage = code;
        LoadUiTexts(tavex::test::Language());
    }
};

TEST_F(UiTextTest, EmptyBeforeTheFirstLoad) {
    for (int n : UiTextNumbers()) EXPECT_EQ(UiText(tavex::test::Language(), n), "") << n;
}

TEST_F(UiTextTest, LoadAsksForExactlyTheTableNumbersInOrder) {
    Load("EN");
    // Comparing the whole list catches a wrong order and repeated requests as well as missing
    // numbers.
    EXPECT_EQ(*asked, UiTextNumbers());
    EXPECT_EQ(asked->size(), 294u);
    EXPECT_TRUE(std::is_sorted(asked->begin(), asked->end()));
    for (int held : {1, 1000, 1055, 2107, 2110, 3111, 3723, 3725, 3741, 3765, 5333, 9089, 9091})
        EXPECT_EQ(UiText(tavex::test::Language(), held), "en " + std::to_string(held)) << held;
    // These numbers lie in gaps of the table, as 3724 does between 3723 and 3725, and must not be
    // requested at all.
    for (int absent : {0, 1006, 1010, 1053, 2100, 2302, 2402, 3200, 3702, 3724, 3728, 5354, 9092})
        EXPECT_EQ(std::count(asked->begin(), asked->end(), absent), 0) << absent;
    EXPECT_EQ(tavex::test::Language().LanguageProgId, "KRB_TAVEXenglishDLL.LanguageRes");
    EXPECT_TRUE(tavex::test::Language().LanguageResource);
}

TEST_F(UiTextTest, NumberOutsideTheTableReadsEmpty) {
    Load("EN");
    EXPECT_EQ(UiText(tavex::test::Language(), 3724), "");
    EXPECT_EQ(UiText(tavex::test::Language(), -1), "");
}

// A library that lacks one number is used for every other text: only that one reads empty.
TEST_F(UiTextTest, AMissingNumberLeavesOnlyThatTextEmpty) {
    for (int missing : {1, 5300, 9089}) {
        SCOPED_TRACE(missing);
        // German is loaded first, so a text that was merely left alone would read "de 5300"
        // instead of empty.
        Load("DE");
        // The full library is put back before one number is erased, so gaps do not add up over the
        // rounds.
        libraries["KRB_TAVEXenglishDLL.LanguageRes"] = NumberedTexts("en");
        libraries["KRB_TAVEXenglishDLL.LanguageRes"].erase(missing);
        EXPECT_NO_THROW(Load("EN"));
        for (int n : UiTextNumbers())
            EXPECT_EQ(UiText(tavex::test::Language(), n), n == missing ? "" : "en " + std::to_string(n)) << n;
    }
}

// Any other failure of a call ends the load: the texts before it hold the new language, the rest
// keep theirs, and the caller hears of it.
TEST_F(UiTextTest, ABrokenCallStopsTheLoadAndFails) {
    Load("DE");
    libraries["KRB_TAVEXenglishDLL.LanguageRes"][5300] = FakeLanguageObject::kBrokenCall;
    EXPECT_THROW(Load("EN"), com::AutomationError);
    // Numbers are requested in ascending order, so a break at 5300 leaves 3759 already English
    // while 5300 and 9089 are still German.
    EXPECT_EQ(UiText(tavex::test::Language(), 3759), "en 3759");
    EXPECT_EQ(UiText(tavex::test::Language(), 5300), "de 5300");
    EXPECT_EQ(UiText(tavex::test::Language(), 9089), "de 9089");
}

TEST_F(UiTextTest, UncreatableLibraryChangesNoText) {
    Load("DE");
    // FR has no entry in the table, so no library can be found for it. The object of the German
    // load is dropped, but its texts stay readable.
    EXPECT_THROW(Load("FR"), com::AutomationError);
    EXPECT_FALSE(tavex::test::Language().LanguageResource);
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "de 5333");
}

TEST_F(UiTextTest, CodeOfThreeCharactersBecomesGermanAfterTheLibraryIsChosen) {
    Load("ENG");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    // The English text proves that the library was chosen by ENG before the code was changed to
    // DE.
    EXPECT_EQ(UiText(tavex::test::Language(), 1), "en 1");
}

TEST_F(UiTextTest, LoadingTwiceReplacesTheObject) {
    Load("EN");
    auto first = tavex::test::Language().LanguageResource;
    Load("EN");
    EXPECT_NE(tavex::test::Language().LanguageResource, first);
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(UiText(tavex::test::Language(), 5333), "en 5333");
}

}  // namespace
}  // namespace tavex::language::test
