// The registration tool's work against the catalogue stand-in and the registry of a fresh root.
#include <gtest/gtest.h>

#include <sstream>

#include "catreg/register_catalog.h"
#include "catreg/run_entry.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/catalog/resource_set.h"
#include "platform/env/file_env.h"
#include "platform/registry/registry.h"
#include "support/temp_home.h"

namespace tavex::catreg {
namespace {

using catalog::CatalogCallCount;
using catalog::CatalogOperation;
using registry::Root;

// Both begin with 9FFB72 and differ after that; the set is written under the first and searched
// for with the second, so a hit needs a match across the differing digits.
constexpr const char* kTemplate = "9FFB720000000000";
constexpr const char* kDeviceId = "9FFB722220860400";

// Gives each test a resource set on disk that is not yet registered and a Run value that is still
// there, so registration and deletion both show as a change from a known start. Run drives the
// tool; the other helpers look at the catalogue and the registry themselves instead of relying on
// the returned outcome.
class RegisterCatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catalog::ClearCatalogFailures();
        types = home.Root() / "LonWorks" / "Types";
        setFolder = types / "User" / "Halvornwerk";
        ASSERT_TRUE(catalog::WriteResourceSet(setFolder, "RFFB72KRB", {kTemplate, 3, {{23200, "SWI"}}}));
        // Run gets its command line as an argument, so this value only has to exist: the tests
        // that write "x" in its place expect the same deletion.
        ASSERT_TRUE(registry.WriteValue(Root::LocalMachine, kRunKeyPath, kRunValueName,
                                        registry::RegValue::Text("\"/opt/KRBrescat\" x;y")));
    }
    // Runs even when an ASSERT ends a test early, so a planned failure or a fault in the shared
    // default environment does not reach the next test.
    void TearDown() override {
        catalog::ClearCatalogFailures();
        registry::Registry::DefaultEnv()->ClearFaults();
    }

    RegistrationOutcome Run(const std::string& commandLine) {
        // Emptied first, so that diagnostics holds the messages of the latest run only.
        diagnostics.str("");
        return RegisterCatalogFiles(commandLine, diagnostics);
    }
    bool RunValueLeft() const {
        return registry.ReadValue(Root::LocalMachine, kRunKeyPath, kRunValueName).has_value();
    }
    // Whether the catalogue at `folder` serves the maker's devices.
    bool CatalogFindsTheSet(const std::filesystem::path& folder) {
        catalog::ResourceCatalog reader;
        std::int32_t handle = 0;
        // A catalogue that cannot be opened counts as not finding the set, so the tests may ask
        // this even after a run that opened nothing.
        if (reader.OpenCatalog(folder.string(), catalog::kModeSearch, handle) != catalog::status::kOk)
            return false;
        std::string file;
        std::int32_t first = 0, second = 0;
        const auto found = reader.SearchCatalog(handle, kDeviceId, 3, 3, 0, file, first, second);
        // Closed before the result is judged, so the handle is given back whether or not the
        // search found something.
        reader.CloseCatalog(handle);
        // The path has to be that of the set in setFolder; a hit on another file does not count.
        return found == catalog::status::kOk && file == (setFolder / "RFFB72KRB.fpt").string();
    }
    // Sums the four operations that follow a successful opening; 0 shows that the run stopped
    // before it used a handle. Create and Open are left out because they belong to the opening
    // itself.
    int CallsAfterOpening() const {
        return CatalogCallCount(CatalogOperation::FindDirectory) +
               CatalogCallCount(CatalogOperation::AddDirectory) + CatalogCallCount(CatalogOperation::Update) +
               CatalogCallCount(CatalogOperation::Close);
    }

    // Declared before registry, so the home exists when the registry is constructed and outlives
    // it.
    test::TempHome home;
    registry::Registry registry;
    std::filesystem::path types;
    std::filesystem::path setFolder;
    std::ostringstream diagnostics;
};

TEST_F(RegisterCatalogTest, TwoFoldersOpenTheFirstAndRegisterTheSecond) {
    const auto outcome = Run(types.string() + ";" + setFolder.string());
    EXPECT_TRUE(outcome.catalogOpened);
    EXPECT_TRUE(outcome.directoryAdded);
    EXPECT_TRUE(outcome.runValueDeleted);
    EXPECT_EQ(diagnostics.str(), "");
    EXPECT_FALSE(RunValueLeft());
    for (auto op : {CatalogOperation::Create, CatalogOperation::Open, CatalogOperation::FindDirectory,
                    CatalogOperation::AddDirectory, CatalogOperation::Update})
        EXPECT_EQ(CatalogCallCount(op), 1) << static_cast<int>(op);
    // The counts are read before CatalogFindsTheSet, which opens and closes a catalogue of its own
    // and could add to them.
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Close), 1);
    EXPECT_TRUE(CatalogFindsTheSet(types));

    // A second run (the value written again) keeps the one registration.
    ASSERT_TRUE(
        registry.WriteValue(Root::LocalMachine, kRunKeyPath, kRunValueName, registry::RegValue::Text("x")));
    // True again for a directory that is already registered: the flag says that the registration
    // stands, not that this run was the first to make it.
    EXPECT_TRUE(Run(types.string() + ";" + setFolder.string()).directoryAdded);
    EXPECT_TRUE(CatalogFindsTheSet(types));
}

TEST_F(RegisterCatalogTest, WithoutSeparatorTheWholeLineIsTheCatalogue) {
    // The catalogue folder exists here, so it is the missing directory part alone that stops the
    // run, and it does so before Open.
    const auto outcome = Run(types.string());
    EXPECT_FALSE(outcome.catalogOpened);
    EXPECT_FALSE(outcome.directoryAdded);
    EXPECT_NE(diagnostics.str().find("the directory \"\" does not exist"), std::string::npos)
        << diagnostics.str();
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Open), 0);
    EXPECT_EQ(CatalogCallCount(CatalogOperation::AddDirectory), 0);
    EXPECT_FALSE(CatalogFindsTheSet(types));
    EXPECT_FALSE(RunValueLeft());
}

// Nothing opened: no call takes a handle, the Run value still goes, and standard error says why.
TEST_F(RegisterCatalogTest, UnopenedCatalogueGetsNoFurtherCall) {
    // A case without a failure is stopped by its command line alone; one with a failure uses the
    // good line, so only the planned failure can stop it. `said` is a fragment that the
    // diagnostics must contain.
    struct Case {
        const char* name;
        std::string commandLine;
        std::optional<catalog::CatalogFailure> failure;
        const char* said;
    };
    const std::string good = types.string() + ";" + setFolder.string();
    // A refused Open is reported with its result number, here 4 for kNotFound, while one that
    // raises is reported with a text after the colon.
    const Case cases[] = {
        {"empty command line", "", std::nullopt, "catalogue folder \"\" does not exist"},
        {"open refused", good, catalog::CatalogFailure{CatalogOperation::Open, catalog::status::kNotFound},
         "cannot be opened (result 4)"},
        {"open raises", good, catalog::CatalogFailure{CatalogOperation::Open, catalog::status::kFailed, true},
         "cannot be opened: "},
        {"no component", good, catalog::CatalogFailure{CatalogOperation::Create, catalog::status::kFailed},
         "component cannot be created"},
        {"catalogue under a file", (setFolder / "RFFB72KRB.fpt").string() + ";" + setFolder.string(),
         std::nullopt, "RFFB72KRB.fpt\" does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's failure; otherwise the refused Open would still be planned
        // when "open raises" has its turn.
        catalog::ClearCatalogFailures();
        if (c.failure) catalog::AddCatalogFailure(*c.failure);
        // The run before has deleted the value. Without writing it again, RunValueLeft would be
        // false whatever this run did.
        ASSERT_TRUE(registry.WriteValue(Root::LocalMachine, kRunKeyPath, kRunValueName,
                                        registry::RegValue::Text("x")));
        const auto outcome = Run(c.commandLine);
        EXPECT_FALSE(outcome.catalogOpened);
        EXPECT_FALSE(outcome.directoryAdded);
        EXPECT_TRUE(outcome.runValueDeleted);
        EXPECT_EQ(CallsAfterOpening(), 0);
        EXPECT_NE(diagnostics.str().find(c.said), std::string::npos) << diagnostics.str();
        EXPECT_FALSE(RunValueLeft());
    }
    // The last case plans no failure, so none can disturb this look-up. With a planned Open
    // failure at the end of the table, it could come out false without saying anything about the
    // registration.
    EXPECT_FALSE(CatalogFindsTheSet(types));
}

// A step after the opening that fails is said, the remaining steps and the close still run.
TEST_F(RegisterCatalogTest, FailedStepsAfterOpeningAreSaidAndTheCatalogueClosed) {
    const std::string good = types.string() + ";" + setFolder.string();
    for (auto op : {CatalogOperation::FindDirectory, CatalogOperation::AddDirectory, CatalogOperation::Update,
                    CatalogOperation::Close}) {
        // Four steps with two ways to fail make eight rounds. The Run value is written in SetUp
        // only, so a check of its deletion in this loop would need it written again each round.
        for (bool raise : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(op)) + (raise ? " raises" : " refuses"));
            catalog::ClearCatalogFailures();
            catalog::AddCatalogFailure({op, catalog::status::kFailed, raise, 1});
            const auto outcome = Run(good);
            EXPECT_TRUE(outcome.catalogOpened);
            // A failed look-up still leads to AddDirectory, and Close comes after the work, so
            // both leave the flag true. A failed Update makes it false even though AddDirectory
            // itself went through.
            EXPECT_EQ(outcome.directoryAdded,
                      op == CatalogOperation::FindDirectory || op == CatalogOperation::Close);
            // The directory look-up's answer is not a failure; only its exception is.
            EXPECT_EQ(diagnostics.str().empty(), op == CatalogOperation::FindDirectory && !raise);
            // Holds also when Close or Update is the failing step: the failed call is counted and
            // is not tried again.
            EXPECT_EQ(CatalogCallCount(CatalogOperation::Close), 1);
            EXPECT_EQ(CatalogCallCount(CatalogOperation::Update), 1);
        }
    }
}

// A Run value with a typo names a folder that does not exist: nothing is created or registered, the
// reason is said, the run counts as failed, and the value is deleted all the same.
TEST_F(RegisterCatalogTest, AFolderThatDoesNotExistIsSaidAndNothingIsCreated) {
    const auto elsewhere = home.Root() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const auto cwd = std::filesystem::current_path();
    // The relative names "Types" and "--help" resolve against the working directory. An empty one
    // makes whatever a run might create there show up in the count below.
    std::filesystem::current_path(elsewhere);
    struct Case {
        const char* name;
        std::string commandLine;
        const char* said;
    };
    // Quotes are taken as part of the name, so a quoted path to an existing folder fails too. A
    // directory part that names a file gets the same message as one that names nothing.
    const Case cases[] = {
        {"typo in the catalogue", (home.Root() / "LonWorks" / "Typse").string() + ";" + setFolder.string(),
         "Typse\" does not exist"},
        {"quoted catalogue", "\"" + types.string() + "\";" + setFolder.string(), "does not exist"},
        {"relative catalogue", "Types;" + setFolder.string(), "\"Types\" does not exist"},
        {"a switch", "--help", "\"--help\" does not exist"},
        {"typo in the directory", types.string() + ";" + (types / "User" / "Halvorn").string(),
         "Halvorn\" does not exist"},
        {"the directory a file", types.string() + ";" + (setFolder / "RFFB72KRB.fpt").string(),
         "RFFB72KRB.fpt\" does not exist"},
        {"no directory", types.string(), "the directory \"\" does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalog::ClearCatalogFailures();
        ASSERT_TRUE(registry.WriteValue(Root::LocalMachine, kRunKeyPath, kRunValueName,
                                        registry::RegValue::Text("x")));
        const auto outcome = Run(c.commandLine);
        EXPECT_FALSE(outcome.directoryAdded);
        EXPECT_TRUE(outcome.runValueDeleted);
        EXPECT_FALSE(RunValueLeft());
        EXPECT_NE(diagnostics.str().find(c.said), std::string::npos) << diagnostics.str();
        // Zero even where only the directory part is wrong: both folders are checked before the
        // catalogue is opened.
        EXPECT_EQ(CatalogCallCount(CatalogOperation::Open), 0);
        EXPECT_EQ(CallsAfterOpening(), 0);
    }
    int created = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(elsewhere))
        ++created;
    // Put back before the fixture goes, so the process does not stay in a folder of the temporary
    // home.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "LonWorks" / "Typse"));
    EXPECT_FALSE(std::filesystem::exists(types / "User" / "Halvorn"));
    EXPECT_FALSE(CatalogFindsTheSet(types));
}

TEST_F(RegisterCatalogTest, RunValueThatCannotBeDeletedIsSaid) {
    // Deleting the value fails when a rename fails, here with ENOSPC; the catalogue's work does
    // not depend on it, so directoryAdded stays true.
    registry::Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    const auto outcome = Run(types.string() + ";" + setFolder.string());
    // Cleared before RunValueLeft reads the registry, so the check sees the stored state without
    // the fault in play.
    registry::Registry::DefaultEnv()->ClearFaults();
    EXPECT_TRUE(outcome.directoryAdded);
    EXPECT_FALSE(outcome.runValueDeleted);
    EXPECT_NE(diagnostics.str().find("Run value cannot be deleted: "), std::string::npos)
        << diagnostics.str();
    EXPECT_TRUE(RunValueLeft());
}

}  // namespace
}  // namespace tavex::catreg
