/*
 * Tests how the language object is created for the current code, how the caption setters then run,
 * and how a failure leads to an error message and the offer to go on in German. The fixture lists
 * three languages, but only DE and EN have a fake library, so FR provokes the failure. Answers to
 * the messages must be queued before InitLanguage is called. Afterwards the tests compare the
 * ProgIDs that were requested, the messages shown and the language state.
 */
#include "language/init_language.h"
#include "support/program_states.h"

#include "language/language_object.h"
#include "language/languages_ini.h"
#include "language_fixture.h"

namespace tavex::language::test {
namespace {

class InitLanguageTest : public LanguageTest {
  protected:
    void SetUp() override {
        // The base set-up replaces the whole language state, so it must run before the table is
        // read into it.
        LanguageTest::SetUp();
        WriteLanguagesIni(
            "[NumEntries]\nNumberOfLangs=3\n"
            "[0]\nLangNameShort=DE\nLangNameDLL=KRB_TAVEXgermanDLL\n"
            "[1]\nLangNameShort=EN\nLangNameDLL=KRB_TAVEXenglishDLL\n"
            "[2]\nLangNameShort=FR\nLangNameDLL=KRB_TAVEXfrenchDLL\n");
        ReadLanguagesIni(tavex::test::Language());
    }
    // Answers are used in order: each failure takes an Ok for the error message, then a Yes or No
    // for the question.
    void Answer(std::initializer_list<ui::Answer> answers) { home.Ui().answers.assign(answers); }
};

TEST_F(InitLanguageTest, CreatesTheObjectAndRunsTheCaptionSetters) {
    tavex::test::Language().CurrentLanguage = "EN";
    std::string caption;
    // The setter runs once the object exists, so it gets the library text and not the design
    // caption passed as the last argument.
    ASSERT_TRUE(InitLanguage(tavex::test::Language(), [&] {
        caption = CaptionText(tavex::test::Language(), 2002, "Modulübersicht");
    }));
    EXPECT_EQ(caption, "en 2002");
    EXPECT_EQ(tavex::test::Language().LanguageProgId, "KRB_TAVEXenglishDLL.LanguageRes");
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(InitLanguageTest, UnregisteredLibraryFallsBackToGermanOnYes) {
    tavex::test::Language().CurrentLanguage = "FR";
    Answer({ui::Answer::Ok, ui::Answer::Yes});
    ASSERT_TRUE(InitLanguage(tavex::test::Language()));

    EXPECT_EQ(created,
              (std::vector<std::string>{"KRB_TAVEXfrenchDLL.LanguageRes", "KRB_TAVEXgermanDLL.LanguageRes"}));
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ",");
    // The ProgID still names the French library although the code, the separator and the object
    // are German by now, so it does not tell which library is in use.
    EXPECT_EQ(tavex::test::Language().LanguageProgId, "KRB_TAVEXfrenchDLL.LanguageRes");
    ASSERT_TRUE(tavex::test::Language().LanguageResource);

    const auto& shown = home.Ui().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "KRB_TAVEX - Init Language");
    EXPECT_EQ(shown[0].icon, ui::Icon::Critical);
    // The error number is printed as a signed 32-bit value: 0x80040154, the COM code for an
    // unregistered class, reads -2147221164.
    EXPECT_EQ(shown[0].text,
              "Sprachdatei nicht gefunden. Es wird Deutsch verwendet.\r\n\r\nFehler: -2147221164 / "
              "Class not registered: KRB_TAVEXfrenchDLL.LanguageRes");
    EXPECT_EQ(shown[1].text, "Weitermachen?");
    EXPECT_EQ(shown[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shown[1].icon, ui::Icon::None);
}

TEST_F(InitLanguageTest, NoAtTheFallbackStops) {
    tavex::test::Language().CurrentLanguage = "FR";
    Answer({ui::Answer::Ok, ui::Answer::No});
    EXPECT_FALSE(InitLanguage(tavex::test::Language()));
    EXPECT_FALSE(tavex::test::Language().LanguageResource);
    // Only the French library was tried; No ends the attempt before a German object is requested.
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(InitLanguageTest, WithoutGermanLibraryEveryYesAsksAgain) {
    libraries.erase("KRB_TAVEXgermanDLL.LanguageRes");
    tavex::test::Language().CurrentLanguage = "FR";
    // Each round makes one creation attempt and shows two messages, so three rounds give 3
    // attempts and 6 messages. Only the final No ends the loop.
    Answer(
        {ui::Answer::Ok, ui::Answer::Yes, ui::Answer::Ok, ui::Answer::Yes, ui::Answer::Ok, ui::Answer::No});
    EXPECT_FALSE(InitLanguage(tavex::test::Language()));
    EXPECT_EQ(home.Ui().shown.size(), 6u);
    EXPECT_EQ(created.size(), 3u);
}

TEST_F(InitLanguageTest, FailingCaptionSetterRetriesWithANewGermanObject) {
    tavex::test::Language().CurrentLanguage = "EN";
    Answer({ui::Answer::Ok, ui::Answer::Yes});
    std::vector<std::string> runs;
    // The exception comes after the first caption was fetched. InitLanguage treats it like a
    // failed creation and runs the whole setter again with the German object, so setters must bear
    // being run more than once.
    ASSERT_TRUE(InitLanguage(tavex::test::Language(), [&] {
        runs.push_back(CaptionText(tavex::test::Language(), 2002, "design"));
        if (runs.size() == 1) throw com::AutomationError(0x80010108u, "fake", "object disconnected");
    }));
    EXPECT_EQ(runs, (std::vector<std::string>{"en 2002", "de 2002"}));
    EXPECT_EQ(created, (std::vector<std::string>{"KRB_TAVEXenglishDLL.LanguageRes",
                                                 "KRB_TAVEXgermanDLL.LanguageRes"}));
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "DE");
    EXPECT_NE(home.Ui().shown[0].text.find("object disconnected"), std::string::npos);
}

// A number the library lacks costs only its own caption; a number that is no text number at all
// (beyond 16 bits) keeps the caption of the design.
TEST_F(InitLanguageTest, MissingCaptionTextIsEmpty) {
    tavex::test::Language().CurrentLanguage = "EN";
    std::vector<std::string> captions;
    ASSERT_TRUE(InitLanguage(tavex::test::Language(), [&] {
        captions.push_back(CaptionText(tavex::test::Language(), 4711, "Entwurf"));
        captions.push_back(CaptionText(tavex::test::Language(), 70000, "zu groß"));
        // This caption follows a missing number and an impossible one, and shows that neither of
        // them ended the setter.
        captions.push_back(CaptionText(tavex::test::Language(), 2402, "Befehl"));
    }));
    EXPECT_EQ(captions, (std::vector<std::string>{"", "zu groß", "en 2402"}));
    EXPECT_TRUE(home.Ui().shown.empty());
    // A single creation means that a missing text did not set off the fallback to German.
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(InitLanguageTest, CaptionWithoutObjectKeepsTheDesignCaption) {
    // InitLanguage has not run and the state is fresh, so there is no object to ask.
    EXPECT_EQ(CaptionText(tavex::test::Language(), 1000, "&Datei"), "&Datei");
}

TEST_F(InitLanguageTest, CreateLanguageResourceFollowsTheCurrentCode) {
    tavex::test::Language().CurrentLanguage = "EN";
    CreateLanguageResource(tavex::test::Language());
    EXPECT_EQ(created.back(), "KRB_TAVEXenglishDLL.LanguageRes");
    EXPECT_EQ(CaptionText(tavex::test::Language(), 1004, ""), "en 1004");

    tavex::test::Language().CurrentLanguage = "FR";
    // Called directly, the creation passes its error to the caller without a message or a
    // fallback. The English object made above must be gone afterwards, so that no texts of the
    // former language are served under the new code.
    EXPECT_THROW(CreateLanguageResource(tavex::test::Language()), com::AutomationError);
    EXPECT_FALSE(tavex::test::Language().LanguageResource);
}

}  // namespace
}  // namespace tavex::language::test
