/*
 * Checks which PDF OpenManual chooses, when it refuses to open one and what it tells the user. The
 * path is built from the application path in the registry and the PDF name of the table entry
 * whose code matches the stored language. The scripted UI services record opened documents and
 * shown messages and hand out answers queued beforehand, so a test queues one answer for each
 * message it expects and then reads the records.
 */
#include "mainwindow/manual.h"
#include "support/program_states.h"

#include "language_ui_fixture.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow::test {
namespace {

class ManualTest : public LanguageUiTest {
  protected:
    void SetUp() override {
        LanguageUiTest::SetUp();
        // No library is loaded in these tests, so the message texts are put straight into the
        // state. This has to follow the base SetUp, which replaces that state.
        auto& texts = tavex::test::Language().UiText;
        texts[5333] = "The manual could not be opened.";
        texts[5350] = "No software module available to open PDF files. ";
        texts[5353] = " - Manual could not be opened";
    }
    std::string Manual(const char* name) { return (AppFolder() / name).string(); }
    // A short header is enough, since the file is never handed to a real viewer; the unnamed
    // stream closes it at once.
    void CreateManual(const char* name) { std::ofstream(AppFolder() / name) << "%PDF-1.4\n"; }
    ui::ScriptedUiServices& Ui() { return home.Ui(); }
};

// A stored code that is not two characters long falls back to German: "" and "ENG" both open the
// German file, although CurrentLanguage is "EN" in each round.
TEST_F(ManualTest, OpensTheManualOfTheSavedLanguage) {
    CreateManual("tavexQZ_de.pdf");
    CreateManual("tavexQZ_en.pdf");
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {
        {"EN", "tavexQZ_en.pdf"},
        {"DE", "tavexQZ_de.pdf"},
        {"", "tavexQZ_de.pdf"},     // nothing saved
        {"ENG", "tavexQZ_de.pdf"},  // not two characters
    };
    for (const auto& c : cases) {
        StoreLanguageCode(c.stored);
        // The saved choice counts, not the language in use.
        tavex::test::Language().CurrentLanguage = "EN";
        // Clearing the record each round lets the comparison with a one-element list prove that
        // exactly one document was opened.
        Ui().openedDocuments.clear();
        EXPECT_TRUE(OpenManual(tavex::test::Model(), tavex::test::Language())) << c.stored;
        EXPECT_EQ(Ui().openedDocuments, std::vector<std::string>{Manual(c.opened)}) << c.stored;
    }
    EXPECT_TRUE(Ui().shown.empty());
}

// The German manual is present on purpose, so a fallback to it would show up among the opened
// documents. "en" has two characters and thus gets no German fallback, and since codes match by
// case it finds no entry and yields an empty file name.
TEST_F(ManualTest, MissingManualIsReportedAndNothingOpened) {
    CreateManual("tavexQZ_de.pdf");
    const struct {
        const char* stored;
        std::string path;
    } cases[] = {
        {"EN", Manual("tavexQZ_en.pdf")},    // listed but not installed
        {"en", AppFolder().string() + "/"},  // no entry has the code in this case: never the bare folder
    };
    for (const auto& c : cases) {
        StoreLanguageCode(c.stored);
        Ui().shown.clear();
        // assign replaces the queue, so no answer left from an earlier round can be used up in
        // this one.
        Ui().answers.assign({ui::Answer::Ok});
        EXPECT_FALSE(OpenManual(tavex::test::Model(), tavex::test::Language())) << c.stored;
        EXPECT_TRUE(Ui().openedDocuments.empty()) << c.stored;
        ASSERT_EQ(Ui().shown.size(), 1u) << c.stored;
        EXPECT_EQ(Ui().shown[0].text, "The manual could not be opened.\r\n\r\n" + c.path);
        EXPECT_EQ(Ui().shown[0].icon, ui::Icon::Critical);
        EXPECT_EQ(Ui().shown[0].title, language::kApplicationTitle);  // no device open
    }
}

TEST_F(ManualTest, AManualOutsideTheApplicationFolderIsNeverOpened) {
    // Real files, so that only where they lie keeps them closed.
    const auto outside = home.Root() / "outside.pdf";
    std::ofstream(outside) << "%PDF-1.4\n";
    CreateManual("tavexQZ_de.pdf");
    // From the application folder, "../outside.pdf" and "sub/../../outside.pdf" both lead to the
    // file in the root above it, since "sub/.." cancels out. The third name is absolute, and the
    // last two have no application folder to lie in.
    const struct {
        std::string folder;
        std::string name;
    } cases[] = {
        {AppFolder().string(), "../outside.pdf"},
        {AppFolder().string(), "sub/../../outside.pdf"},
        {AppFolder().string(), outside.string()},
        {"", outside.string()},
        {"", "tavexQZ_de.pdf"},  // no folder: never whatever the process's folder holds
    };
    // With the application folder as working folder, the relative name "tavexQZ_de.pdf" does point
    // to an existing file, so the last case cannot pass merely because nothing is there. The
    // setting holds for the whole process and is put back after the loop.
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(AppFolder());
    for (const auto& c : cases) {
        WriteLanguagesIni("[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=DE\nLangNamePDF=" + c.name +
                          "\n");
        // WriteLanguagesIni stores the usual application folder, so the folder of the case has to
        // be set after it.
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                            language::kApplicationPathValue, c.folder));
        StoreLanguageCode("DE");
        Ui().shown.clear();
        Ui().answers.assign({ui::Answer::Ok});
        EXPECT_FALSE(OpenManual(tavex::test::Model(), tavex::test::Language())) << c.folder << " " << c.name;
        EXPECT_TRUE(Ui().openedDocuments.empty()) << c.folder << " " << c.name;
        ASSERT_EQ(Ui().shown.size(), 1u);
        // rfind with position 0 can match only at the very start, which makes this a prefix test;
        // the path that follows differs from case to case.
        EXPECT_EQ(Ui().shown[0].text.rfind("The manual could not be opened.", 0), 0u);
    }
    std::filesystem::current_path(workingFolder);
}

// One call shows two messages, so two answers are queued. The first carries text 5350 and has 5353
// appended to its title; the second is 5333 alone, without the path that follows it when the file
// is missing.
TEST_F(ManualTest, OpenerThatFailsIsReportedTwice) {
    CreateManual("tavexQZ_de.pdf");
    Ui().openDocumentResult = false;
    Ui().answers.assign({ui::Answer::Ok, ui::Answer::Ok});
    EXPECT_FALSE(OpenManual(tavex::test::Model(), tavex::test::Language()));
    ASSERT_EQ(Ui().shown.size(), 2u);
    EXPECT_EQ(Ui().shown[0].text, "No software module available to open PDF files. ");
    EXPECT_EQ(Ui().shown[0].title,
              std::string(language::kApplicationTitle) + " - Manual could not be opened");
    EXPECT_EQ(Ui().shown[1].text, "The manual could not be opened.");
}

// For the PDF name the last entry with the code counts, whereas the menu captions take the first.
// A slash at the end of the folder is not doubled, and an empty folder leaves the bare name.
TEST_F(ManualTest, PathFromFolderAndTheLastEntryWithTheCode) {
    WriteLanguagesIni(
        "[NumEntries]\nNumberOfLangs=2\n"
        "[0]\nLangNameShort=DE\nLangNamePDF=first.pdf\n[1]\nLangNameShort=DE\nLangNamePDF=second.pdf\n");
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"/opt/tavex", "/opt/tavex/second.pdf"},
        {"/opt/tavex/", "/opt/tavex/second.pdf"},
        {"", "second.pdf"},
    };
    for (const auto& c : cases) {
        // The table is not read again after this change, so ManualPath has to fetch the folder
        // from the registry when it is called.
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                            language::kApplicationPathValue, c.folder));
        EXPECT_EQ(ManualPath(tavex::test::Language()), c.path) << c.folder;
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test
