// The log-in start of the Run entries and the catalogue registration tool, as programs.
#include <gtest/gtest.h>

#ifdef TAVEXLOGON_PATH
#include "platform/catalog/resource_catalog.h"
#include "platform/catalog/resource_set.h"
#include "platform/registry/registry.h"
#include "run_program.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Each test starts with a resource set on disk that no catalogue lists yet. A test writes a Run
// entry, runs the log-in program and then looks at two traces: whether the entry is left and
// whether the catalogue finds the set.
class LogonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        types = home.Root() / "LonWorks" / "Types";
        setFolder = types / "User" / "Halvornwerk";
        ASSERT_TRUE(
            catalog::WriteResourceSet(setFolder, "RFFB72KRB", {"9FFB720000000000", 3, {{23200, "SWI"}}}));
    }
    // A failed write ends only this helper: the test is marked as failed but goes on.
    void SetRunValue(const std::string& name, const std::string& text) {
        ASSERT_TRUE(
            registry.WriteValue(registry::Root::LocalMachine, kRunKey, name, registry::RegValue::Text(text)));
    }
    bool RunValueLeft(const std::string& name) {
        return registry.ReadValue(registry::Root::LocalMachine, kRunKey, name).has_value();
    }
    // A new reader is opened on each call, so the answer comes from what the tool left on disk.
    // False means either that the catalogue in types could not be opened or that the set is not in
    // it.
    bool CatalogFindsTheSet() {
        catalog::ResourceCatalog reader;
        std::int32_t handle = 0;
        if (reader.OpenCatalog(types.string(), catalog::kModeSearch, handle) != catalog::status::kOk)
            return false;
        std::string file;
        std::int32_t first = 0, second = 0;
        // The ID searched for shares only its leading 9FFB72 with the one the set was written
        // under, so a match must not depend on the whole ID.
        const auto found = reader.SearchCatalog(handle, "9FFB722220860400", 3, 3, 0, file, first, second);
        reader.CloseCatalog(handle);
        return found == catalog::status::kOk;
    }

    TempHome home;
    registry::Registry registry;
    std::filesystem::path types;
    std::filesystem::path setFolder;
};

// A folder with a blank in its name stays whole: the rest of the Run line is one argument. The
// catalogue folder is the LonWorks installation's, there before the tool runs.
TEST_F(LogonTest, RunEntryRegistersTheResourceFolderOnce) {
    const auto blankFolder = home.Root() / "Lon Works" / "Types";
    // CatalogFindsTheSet looks in types, so it has to move along with the command line; setFolder
    // keeps its place under the old folder.
    types = blankFolder;
    std::filesystem::create_directories(types);
    // Only the program path is quoted. What follows is the catalogue folder, a semicolon and the
    // folder of the set.
    SetRunValue("KRBrescat",
                std::string("\"") + KRBRESCAT_PATH + "\" " + types.string() + ";" + setFolder.string());
    const auto run = RunProgram(TAVEXLOGON_PATH, {});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("KRBrescat"), std::string::npos) << run.out;
    EXPECT_TRUE(CatalogFindsTheSet());
    EXPECT_FALSE(RunValueLeft("KRBrescat"));

    // The entry is gone, so the next log-in starts nothing.
    const auto again = RunProgram(TAVEXLOGON_PATH, {});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
}

TEST_F(LogonTest, FailedRegistrationIsSaidAndTheEntryStillRemoved) {
    // Without an argument the registration has no catalogue folder to work with and ends with 1.
    // The entry goes all the same, so a failure is not repeated at each log-in.
    SetRunValue("KRBrescat", std::string(KRBRESCAT_PATH));
    const auto run = RunProgram(TAVEXLOGON_PATH, {});
    EXPECT_NE(run.out.find("ended with 1"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("KRBrescat: the resource catalogue folder \"\" does not exist"), std::string::npos)
        << run.err;
    EXPECT_FALSE(RunValueLeft("KRBrescat"));
}

// Help, or an argument it does not take, prints the usage and starts none of the entries.
TEST_F(LogonTest, HelpAndWrongArgumentsRunNothing) {
    // The entry is complete and would register the set if it were started, which gives the two
    // checks at the end their meaning.
    SetRunValue("KRBrescat", std::string(KRBRESCAT_PATH) + " " + types.string() + ";" + setFolder.string());
    for (const char* help : {"--help", "-h"}) {
        const auto run = RunProgram(TAVEXLOGON_PATH, {help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_NE(run.out.find("usage: tavexlogon"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << help;
    }
    // --help counts as help only when it stands alone; with "x" behind it the call is a mistake
    // and ends with 2.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--now"}, std::vector<std::string>{"--help", "x"}}) {
        const auto run = RunProgram(TAVEXLOGON_PATH, wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: tavexlogon"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(RunValueLeft("KRBrescat"));
    EXPECT_FALSE(CatalogFindsTheSet());
}

TEST_F(LogonTest, RelativeProgramIsNotStarted) {
    SetRunValue("Other", "KRBrescat a;b");
    const auto run = RunProgram(TAVEXLOGON_PATH, {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("not an absolute program path"), std::string::npos) << run.err;
    // An entry that was never started stays in place, unlike one whose program ran and failed.
    EXPECT_TRUE(RunValueLeft("Other"));
}

}  // namespace
}  // namespace tavex::test
#endif
