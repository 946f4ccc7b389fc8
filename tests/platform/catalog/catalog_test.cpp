/*
 * Registers a resource set in a catalogue and checks searching, refreshing, profile lookup, forced
 * failures and the parsing of both text formats. SetUp writes the set but does not register it;
 * Register opens the catalogue for changes, adds the directory, refreshes and closes. Search opens
 * it again in search mode, so it sees what was saved and not the state of a handle left open. The
 * last two tests work on text alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/catalog/catalog_index.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/catalog/resource_set.h"
#include "support/temp_home.h"

namespace tavex::catalog {
namespace {

constexpr const char* kTemplate = "9FFB720000000000";
// Shares its first six digits with kTemplate, which is enough for a match at scope 3; an id
// beginning with 9FFB73 is not found.
constexpr const char* kDeviceId = "9FFB722220860400";

class CatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Failures are kept outside the catalogue objects, so those set by an earlier test are
        // dropped before this one starts.
        ClearCatalogFailures();
        folder = DefaultCatalogFolder();
        setFolder = home.Root() / "LonWorks" / "Types" / "User" / "Halvornwerk";
        ASSERT_TRUE(
            WriteResourceSet(setFolder, "RFFB72KRB", {kTemplate, 3, {{23200, "SWI"}, {20104, "HEA"}}}));
    }
    void TearDown() override { ClearCatalogFailures(); }

    // The folder as the plug-in spells it, with backslashes.
    static std::string Windowsish(const std::filesystem::path& path) {
        auto text = path.string();
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    // Registers the maker's directory the way the registration does.
    void Register() {
        std::int32_t handle = 0;
        ASSERT_EQ(catalog.OpenCatalog(Windowsish(folder), kModeChange, handle), status::kOk);
        ASSERT_EQ(catalog.AddDirectory(handle, Windowsish(setFolder)), status::kOk);
        // The refresh comes after the registration because it goes through the registered
        // directories for their sets.
        ASSERT_EQ(catalog.UpdateCatalog(handle), status::kOk);
        ASSERT_EQ(catalog.CloseCatalog(handle), status::kOk);
    }

    std::int32_t Search(const std::string& programId, std::int32_t scope, std::string* path = nullptr) {
        std::int32_t handle = 0;
        EXPECT_EQ(catalog.OpenCatalog(folder.string(), kModeSearch, handle), status::kOk);
        std::string file;
        std::int32_t first = 0, second = 0;
        const auto result = catalog.SearchCatalog(handle, programId, scope, 3, 0, file, first, second);
        EXPECT_EQ(catalog.CloseCatalog(handle), status::kOk);
        if (path) *path = file;
        return result;
    }

    tavex::test::TempHome home;
    ResourceCatalog catalog;
    std::filesystem::path folder;
    std::filesystem::path setFolder;
};

TEST_F(CatalogTest, RegisteredSetIsFoundByTemplateAndScopeOnly) {
    EXPECT_EQ(Search(kTemplate, 3), status::kNotFound);  // nothing registered yet
    std::int32_t handle = 0;
    EXPECT_EQ(catalog.OpenCatalog((home.Root() / "nowhere").string(), kModeSearch, handle),
              status::kNotFound);
    EXPECT_EQ(handle, 0);
    Register();
    std::string path;
    EXPECT_EQ(Search(kTemplate, 3, &path), status::kOk);
    EXPECT_EQ(path, (setFolder / "RFFB72KRB.fpt").string());
    EXPECT_EQ(Search(kDeviceId, 3), status::kOk);
    // The set was written for scope 3, so asking for another scope must not fall back to it.
    for (int scope : {4, 5, 6}) EXPECT_EQ(Search(kDeviceId, scope), status::kNotFound) << scope;
    EXPECT_EQ(Search("9FFB730000000000", 3), status::kNotFound);
}

TEST_F(CatalogTest, SearchModeRefusesChanges) {
    Register();
    std::int32_t handle = 0;
    ASSERT_EQ(catalog.OpenCatalog(folder.string(), kModeSearch, handle), status::kOk);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(catalog.AddDirectory(handle, "/elsewhere"), status::kReadOnly);
    EXPECT_EQ(catalog.UpdateCatalog(handle), status::kReadOnly);
    EXPECT_EQ(catalog.CloseCatalog(handle), status::kOk);
    // A handle works until its first close; closing it again reports a bad handle, as does using 0
    // below.
    EXPECT_EQ(catalog.CloseCatalog(handle), status::kBadHandle);
    std::string path;
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(catalog.SearchCatalog(0, kTemplate, 3, 3, 0, path, a, b), status::kBadHandle);
    EXPECT_EQ(catalog.AddDirectory(0, "/x"), status::kBadHandle);
}

TEST_F(CatalogTest, RefreshDropsSetsWhoseFilesAreGone) {
    Register();
    std::filesystem::remove(setFolder / "RFFB72KRB.fpt");
    // Registering the same directory again runs a new refresh, and that is what notices the
    // deleted file.
    Register();
    EXPECT_EQ(Search(kTemplate, 3), status::kNotFound);
}

TEST_F(CatalogTest, FunctionalProfileIsLookedUpByKeyInTheFoundFile) {
    Register();
    std::string path;
    ASSERT_EQ(Search(kDeviceId, 3, &path), status::kOk);
    ResourceFile file;
    ProfileReader reader;
    std::int32_t fileHandle = 0;
    ASSERT_EQ(file.OpenFile(path, 4, 3, 0, fileHandle), status::kOk);
    ProfileInfo info;
    EXPECT_EQ(reader.GetFPTByKey(fileHandle, 20104, info), status::kOk);
    EXPECT_EQ(info.name, "HEA");
    EXPECT_EQ(reader.GetFPTByKey(fileHandle, 20106, info), status::kNotFound);
    EXPECT_EQ(file.CloseFile(fileHandle), status::kOk);
    // The key is one that was found before, so the failure is due to the closed handle and not to
    // the key.
    EXPECT_EQ(reader.GetFPTByKey(fileHandle, 20104, info), status::kBadHandle);
    EXPECT_EQ(file.OpenFile((setFolder / "missing.fpt").string(), 4, 3, 0, fileHandle), status::kNotFound);
}

TEST_F(CatalogTest, FailuresOnDemandReturnAStatusOrRaise) {
    Register();
    // Returns 7 for one search only; the next one runs normally, and both are in the count of 2 at
    // the end.
    AddCatalogFailure({CatalogOperation::Search, 7, false, 1});
    EXPECT_EQ(Search(kTemplate, 3), 7);
    EXPECT_EQ(Search(kTemplate, 3), status::kOk);
    AddCatalogFailure({CatalogOperation::Open, status::kFailed, true, -1});
    std::int32_t handle = 0;
    EXPECT_THROW(catalog.OpenCatalog(folder.string(), kModeSearch, handle), CatalogError);
    // The raised error leaves the caller's handle at 0, so there is nothing to close.
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Search), 2);
}

TEST(CatalogIndexText, SkipsMalformedLinesAndRoundTrips) {
    std::vector<int> skipped;
    const auto index = ParseCatalogIndex(
        "# header\n"
        "dir\t/a/b\n"
        "set\t9FFB720000000000\t3\t/a/b/RFFB72KRB\r\n"
        "set\t9FFB72\t3\t/short\n"
        "set\t9FFB720000000000\t9\t/bad-scope\n"
        "dir\n"
        "junk line\n",
        &skipped);
    ASSERT_EQ(index.directories.size(), 1u);
    ASSERT_EQ(index.sets.size(), 1u);
    EXPECT_EQ(index.sets[0].path, "/a/b/RFFB72KRB");
    EXPECT_EQ(skipped, (std::vector<int>{4, 5, 6, 7}));
    const auto again = ParseCatalogIndex(FormatCatalogIndex(index));
    EXPECT_EQ(again.directories, index.directories);
    EXPECT_EQ(again.sets.size(), 1u);
}

TEST(ResourceSetText, NeedsTemplateAndScope) {
    EXPECT_FALSE(ParseResourceSet("Scope=3\nProfile=1 X\n").has_value());
    // A profile whose key is no number is dropped alone; without a template, as above, the whole
    // set is refused.
    const auto set =
        ParseResourceSet("ProgramIdTemplate=9FFB720000000000\nScope=3\nProfile=abc\nProfile=23200 SWI\n");
    ASSERT_TRUE(set.has_value());
    ASSERT_EQ(set->profiles.size(), 1u);
    EXPECT_EQ(set->profiles[0].key, 23200);
}

}  // namespace
}  // namespace tavex::catalog
