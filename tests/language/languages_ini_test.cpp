/*
 * Feeds small INI texts to the reader of the language table and checks the entries it yields, the
 * errors it raises and the table it leaves behind. A test writes the file into the application
 * folder named in the registry, ReadLanguagesIni fills the shared language state from it, and the
 * assertions read that state back. A failed read raises com::AutomationError and leaves one empty
 * entry, so several tests load a good table first to show that the old entries are gone. The last
 * test calls ReadLanguageTable directly, which returns its error as text next to the entries.
 */
#include <cerrno>
#include <filesystem>

#include "language/languages_ini.h"
#include "platform/env/file_env.h"
#include "platform/profile/profile.h"
#include "support/program_states.h"

#include "language_fixture.h"
#include "text/app_registry_key.h"

namespace tavex::language::test {
namespace {

using LanguagesIniTest = LanguageTest;

// Builds one numbered section that ends in a line break, so that sections can be joined with plus.
// Section(0, "DE", "de") gives [0] with the short name DE, the long name "Long DE" and the library
// de; no other keys are written.
std::string Section(int i, const std::string& code, const std::string& dll) {
    return "[" + std::to_string(i) + "]\nLangNameShort=" + code + "\nLangNameLong=Long " + code +
           "\nLangNameDLL=" + dll + "\n";
}

// A slash is put in only where a longer path lacks one: "/opt/tavex" gains it, "/opt/tavex/" and
// "/" keep the one they have, and the one-character path "a" and the empty path are joined to the
// file name as they are.
TEST_F(LanguagesIniTest, PathFollowsApplicationPath) {
    const struct {
        const char* applicationPath;
        const char* expected;
    } cases[] = {
        {"/opt/tavex", "/opt/tavex/Languages.ini"},
        {"/opt/tavex/", "/opt/tavex/Languages.ini"},
        {"/", "/Languages.ini"},
        {"a", "aLanguages.ini"},
        {"", "Languages.ini"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kApplicationPathValue,
                                                            c.applicationPath));
        EXPECT_EQ(LanguagesIniPath(), c.expected) << c.applicationPath;
    }
}

TEST_F(LanguagesIniTest, ReadsEverySectionInOrder) {
    WriteGermanEnglishTable();
    ReadLanguagesIni(tavex::test::Language());
    const auto& languages = tavex::test::Language().Languages;
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].LangNameShort, "DE");
    // Comparing the whole entry covers all six values of a section at once, including the manual
    // and menu texts that Section never writes.
    EXPECT_EQ(languages[1], (LanguageEntry{"EN", "English", "KRB_TAVEXenglishDLL", "Manual (PDF)",
                                           "tavexQZ_en.pdf", "&Language"}));
}

TEST_F(LanguagesIniTest, BadCountFailsAndLeavesOneEmptyEntry) {
    // The counts cover an empty value, letters, a trailing letter, a lone point, two points, a
    // blank between digits, doubled signs and a number too large for an integer.
    for (const char* count : {"", "abc", "2x", ".", "1.2.0", "1 0", "--1", "+-1", "99999999999999999999"}) {
        // The good table is loaded anew in each round, so the single empty entry found afterwards
        // must come from the failed read and not from the round before.
        WriteGermanEnglishTable();
        ReadLanguagesIni(tavex::test::Language());
        WriteLanguagesIni(std::string("[NumEntries]\nNumberOfLangs=") + count + "\n" + Section(0, "DE", "x"));
        EXPECT_THROW(ReadLanguagesIni(tavex::test::Language()), com::AutomationError) << count;
        EXPECT_EQ(tavex::test::Language().Languages, std::vector<LanguageEntry>(1)) << count;
    }
}

TEST_F(LanguagesIniTest, MissingFileFails) {
    // The folder "nowhere" is never created below the temporary root, so the path is well formed
    // but there is no file to open.
    ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kApplicationPathValue,
                                                        (home.Root() / "nowhere").string()));
    EXPECT_THROW(ReadLanguagesIni(tavex::test::Language()), com::AutomationError);
    EXPECT_EQ(tavex::test::Language().Languages.size(), 1u);
}

// A count written as a number with decimals is read as that number, rounded halves to even.
TEST_F(LanguagesIniTest, CountWithDecimalsIsReadAsItsWholeNumber) {
    // Both point and comma separate decimals. 1.5 and 2.5 both give 2 because a half goes to the
    // even neighbour, while 2.51 gives 3. 0.4 rounds to 0, and a table of no languages still holds
    // one empty entry, hence the size of 1.
    const std::pair<const char*, std::size_t> cases[] = {
        {"2.0", 2},  {"2,0", 2},  {"+2.00", 2}, {"1.5", 2}, {"2.5", 2},
        {"2.51", 3}, {"1.49", 1}, {"0.4", 1},   {".9", 1},
    };
    for (const auto& [count, entries] : cases) {
        WriteLanguagesIni(std::string("[NumEntries]\nNumberOfLangs=") + count + "\n" +
                          Section(0, "DE", "de") + Section(1, "EN", "en") + Section(2, "FR", "fr"));
        ASSERT_NO_THROW(ReadLanguagesIni(tavex::test::Language())) << count;
        EXPECT_EQ(tavex::test::Language().Languages.size(), entries) << count;
    }
}

TEST_F(LanguagesIniTest, MissingApplicationPathIsReportedAsTheMissingRegistryValue) {
    WriteGermanEnglishTable();
    ReadLanguagesIni(tavex::test::Language());
    // The first round deletes the whole registry key, the second brings it back with an empty
    // value. Both must count as a missing application path, although an empty path on its own
    // would still give a usable file name.
    for (bool present : {false, true}) {
        if (present)
            ASSERT_TRUE(
                registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kApplicationPathValue, ""));
        else
            ASSERT_TRUE(registry::CRegistry().DeleteMachineKey(text::kAppRegistryKey));
        try {
            ReadLanguagesIni(tavex::test::Language());
            ADD_FAILURE() << "no error";
        } catch (const com::AutomationError& e) {
            EXPECT_NE(e.Description().find("Application_Path"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find("SOFTWARE\\Halvornwerk\\KRB_TAVEX"), std::string::npos);
            // The message must name the registry value and its key, not the count, since the count
            // is missing only as a consequence.
            EXPECT_EQ(e.Description().find("NumberOfLangs"), std::string::npos) << e.Description();
        }
        EXPECT_EQ(tavex::test::Language().Languages, std::vector<LanguageEntry>(1));
    }
}

// Zero and negative counts are valid numbers, so nothing is raised here, unlike with an unreadable
// count. Section 0 exists in the file but is not read: the one entry stays empty.
TEST_F(LanguagesIniTest, CountOfZeroOrLessGivesOneEmptyEntry) {
    for (const char* count : {"0", "-3"}) {
        WriteLanguagesIni(std::string("[NumEntries]\nNumberOfLangs=") + count + "\n" + Section(0, "DE", "x"));
        ReadLanguagesIni(tavex::test::Language());
        EXPECT_EQ(tavex::test::Language().Languages, std::vector<LanguageEntry>(1)) << count;
    }
}

// The count decides the size, not the sections found. With a count of 3 and sections 0 and 1 only,
// index 2 becomes an empty entry and the read still succeeds.
TEST_F(LanguagesIniTest, MissingSectionGivesEmptyEntry) {
    WriteLanguagesIni("[NumEntries]\nNumberOfLangs=3\n" + Section(0, "DE", "de") + Section(1, "EN", "en"));
    ReadLanguagesIni(tavex::test::Language());
    ASSERT_EQ(tavex::test::Language().Languages.size(), 3u);
    EXPECT_EQ(tavex::test::Language().Languages[2], LanguageEntry{});
}

TEST_F(LanguagesIniTest, OnlyTheFirstTenSectionsAreUsed) {
    std::string ini = "[NumEntries]\nNumberOfLangs=12\n";
    // Sections L0 to L11 are written. The table stops at L9, so a lookup of L11 finds no library
    // and returns the bare suffix.
    for (int i = 0; i < 12; ++i) ini += Section(i, "L" + std::to_string(i), "lib" + std::to_string(i));
    WriteLanguagesIni(ini);
    ReadLanguagesIni(tavex::test::Language());
    ASSERT_EQ(tavex::test::Language().Languages.size(), kMaxLanguages);
    EXPECT_EQ(tavex::test::Language().Languages.back().LangNameShort, "L9");
    EXPECT_EQ(GetLanguageProgId(tavex::test::Language(), "L11"), ".LanguageRes");
}

// Sections 1 and 2 share the code EN, and the lower one wins. The comparison respects case, so
// "en" matches nothing, and a code without a match gives an empty library name followed by
// ".LanguageRes".
TEST_F(LanguagesIniTest, ProgIdComesFromTheFirstEntryWithTheCode) {
    WriteLanguagesIni("[NumEntries]\nNumberOfLangs=3\n" + Section(0, "DE", "german") +
                      Section(1, "EN", "first") + Section(2, "EN", "second"));
    ReadLanguagesIni(tavex::test::Language());
    EXPECT_EQ(GetLanguageProgId(tavex::test::Language(), "EN"), "first.LanguageRes");
    EXPECT_EQ(GetLanguageProgId(tavex::test::Language(), "en"), ".LanguageRes");
    EXPECT_EQ(GetLanguageProgId(tavex::test::Language(), ""), ".LanguageRes");
}

// A table above the INI size limit is reported as too large, not as a table without a count.
TEST_F(LanguagesIniTest, ATableAboveTheSizeLimitIsReportedAsTooLarge) {
    WriteGermanEnglishTable();
    const auto file = home.Root() / "app" / "Languages.ini";
    // Growing the file to one byte above the limit keeps the valid table at its start, so the size
    // alone is what makes the read fail.
    std::filesystem::resize_file(file, profile::IniFile::kMaxFileSize + 1);  // sparse
    try {
        ReadLanguagesIni(tavex::test::Language());
        ADD_FAILURE() << "no error";
    } catch (const com::AutomationError& e) {
        EXPECT_NE(e.Description().find(file.string() + " is too large"), std::string::npos)
            << e.Description();
        EXPECT_EQ(e.Description().find("NumberOfLangs"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(tavex::test::Language().Languages, std::vector<LanguageEntry>(1));
}

// The table is read from the file once, however many keys it has: a file that can be opened once
// only still gives every entry, and one that cannot be read at all is reported as such.
TEST_F(LanguagesIniTest, TheFileIsReadOnceForTheWholeTable) {
    WriteLanguagesIni("[NumEntries]\nNumberOfLangs=3\n" + Section(0, "DE", "de") + Section(1, "EN", "en") +
                      Section(2, "FR", "fr"));
    const std::string path = LanguagesIniPath();
    const auto env = env::FileEnv::Default();
    // The fault waits for the second opening of the file. That it is never met, with all three
    // entries present, shows that one opening was enough.
    env->AddFault({env::FileOp::Open, 2, EIO, true});
    const LanguageTableResult table = ReadLanguageTable(path);
    const int met = env->FaultsMet();
    env->ClearFaults();
    EXPECT_EQ(table.Error, "");
    ASSERT_EQ(table.Entries.size(), 3u);
    EXPECT_EQ(table.Entries[2].LangNameDLL, "fr");
    EXPECT_EQ(met, 0);

    // Now the first opening fails. ReadLanguageTable does not raise this but returns the message
    // in Error, together with the one empty entry that every failed read in these tests leaves.
    env->AddFault({env::FileOp::Open, 1, EIO, false});
    const LanguageTableResult unreadable = ReadLanguageTable(path);
    env->ClearFaults();
    EXPECT_NE(unreadable.Error.find("cannot open " + path), std::string::npos) << unreadable.Error;
    EXPECT_EQ(unreadable.Entries, std::vector<LanguageEntry>(1));
}

}  // namespace
}  // namespace tavex::language::test
