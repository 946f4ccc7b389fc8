/*
 * Makes file calls fail one after another and checks that resource sets and the catalogue index on
 * disk agree with the reported result. The fault loops raise k until a run meets no fault, so each
 * call of the operation gets its turn to fail. Results are read back with plain streams, past the
 * injected faults. Two further tests cover changes through two catalogues open at once and a FIFO
 * in place of the index.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/catalog/catalog_index.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/catalog/resource_set.h"
#include "platform/env/file_env.h"
#include "support/temp_home.h"

namespace tavex::catalog {
namespace {

namespace fs = std::filesystem;

// A missing file leaves the stream empty, so before the first save this parses empty text.
CatalogIndex IndexOnDisk(const fs::path& folder) {
    std::ifstream in(folder / kIndexFileName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return ParseCatalogIndex(s.str());
}

bool Holds(const std::vector<std::string>& dirs, const std::string& dir) {
    return std::find(dirs.begin(), dirs.end(), dir) != dirs.end();
}

class CatalogFaults : public ::testing::Test {
  protected:
    void SetUp() override { ClearCatalogFailures(); }
    test::TempHome home;
    fs::path folder = home.Root() / "LonWorks" / "Types";
};

// A resource set written with the k-th file call failing (k = 1, 2, ...) is either reported written
// and there, or reported not written and left as it was, never with a temporary file beside it.
TEST_F(CatalogFaults, AResourceSetIsWrittenWholeOrNotAtAll) {
    const fs::path sets = home.Root() / "sets";
    const ResourceSet before{"9FFB720000000000", 3, {{23200, "SWI"}}};
    const ResourceSet after{"9FFB720000000000", 4, {{23200, "SWI"}, {20104, "HEA"}}};
    ASSERT_TRUE(WriteResourceSet(sets, "RFFB72KRB", before));
    const fs::path file = sets / ("RFFB72KRB" + std::string(kProfileFileExtension));
    auto onDisk = [&] {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    int k = 1;
    for (;; ++k) {
        ASSERT_LT(k, 20) << "the write never got past its fault";
        env::FileEnv env;
        env.AddFault({std::nullopt, k, EIO, false});
        const bool written = WriteResourceSet(sets, "RFFB72KRB", after, &env);
        for (const auto& e : fs::directory_iterator(sets))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path() << " after a fault at call " << k;
        // A fault after the rename (the folder's sync) cannot undo it: then the set is written.
        EXPECT_EQ(onDisk(), FormatResourceSet(written ? after : before)) << "fault at call " << k;
        // No fault met means the write needed fewer than k calls: the earlier rounds covered all
        // of them, and this one has to succeed.
        if (env.FaultsMet() == 0) {
            EXPECT_TRUE(written);
            break;
        }
        if (written) {
            // Puts the old set back without faults, so that in the next round a write that did not
            // happen can be told from one that did.
            ASSERT_TRUE(WriteResourceSet(sets, "RFFB72KRB", before));
        }
    }
    // Guards against a loop that ends at once because the faults never reach the write.
    EXPECT_GT(k, 3);
}

// Registering a directory and refreshing, with the k-th file call failing (k = 1, 2, ...): the index
// on disk holds a directory or a set exactly when its call reported success, and holds everything
// saved before.
TEST_F(CatalogFaults, AChangeFailingAtAnyCallLosesNothingAndClaimsNothing) {
    const fs::path sets = home.Root() / "sets";
    ASSERT_TRUE(WriteResourceSet(sets, "RFFB72KRB", {"9FFB720000000000", 3, {{23200, "SWI"}}}));
    for (bool persist : {false, true}) {
        SCOPED_TRACE(persist ? "the fault persists" : "one call fails");
        // The second pass works in the same folder, so it starts from what the first one saved.
        std::vector<std::string> saved = IndexOnDisk(folder).directories;
        int k = 1;
        for (;; ++k) {
            ASSERT_LT(k, 100);
            auto env = std::make_shared<env::FileEnv>();
            ResourceCatalog catalog(env);
            std::int32_t handle = 0;
            ASSERT_EQ(catalog.OpenCatalog(folder.string(), kModeChange, handle), status::kOk);
            env->ClearFaults();
            // Set only after the open, so the fault strikes the registration or the refresh.
            env->AddFault({std::nullopt, k, EIO, persist});
            // A new name for each round, "k1" or "k1p", so the index shows which registration got
            // through.
            const std::string dir = (sets / ("k" + std::to_string(k) + (persist ? "p" : ""))).string();
            const auto added = catalog.AddDirectory(handle, dir);
            const auto updated = added == status::kOk ? catalog.UpdateCatalog(handle) : status::kFailed;
            // Read before the close, whose calls are not part of the change.
            const bool hit = env->FaultsMet() > 0;
            EXPECT_EQ(catalog.CloseCatalog(handle), status::kOk);
            if (added == status::kOk) saved.push_back(dir);

            const CatalogIndex disk = IndexOnDisk(folder);
            EXPECT_EQ(disk.directories, saved) << "fault at call " << k;
            // The set is found once a refresh after the first registration of `sets` got through.
            if (updated == status::kOk) {
                EXPECT_EQ(disk.sets.size(), Holds(saved, sets.string()) ? 1u : 0u);
            }
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_NE(e.path().extension(), ".tmp") << e.path() << " after a fault at call " << k;
            if (!hit) {
                EXPECT_EQ(added, status::kOk);
                EXPECT_EQ(updated, status::kOk);
                break;
            }
        }
        EXPECT_GT(k, 5);
    }
}

TEST_F(CatalogFaults, ChangesThroughTwoOpenCatalogsAreBothKept) {
    ResourceCatalog first, second;
    std::int32_t a = 0, b = 0;
    ASSERT_EQ(first.OpenCatalog(folder.string(), kModeChange, a), status::kOk);
    ASSERT_EQ(second.OpenCatalog(folder.string(), kModeChange, b), status::kOk);
    ASSERT_EQ(first.AddDirectory(a, "/one"), status::kOk);
    // This catalogue was opened before "/one" was saved, so it has to add to the index on disk and
    // not to the one it met at opening.
    ASSERT_EQ(second.AddDirectory(b, "/two"), status::kOk);
    EXPECT_EQ(IndexOnDisk(folder).directories, (std::vector<std::string>{"/one", "/two"}));
    first.CloseCatalog(a);
    second.CloseCatalog(b);
}

TEST_F(CatalogFaults, AFifoInPlaceOfTheIndexIsRefusedAtOnce) {
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / kIndexFileName).c_str(), 0644), 0);
    pid_t pid = ::fork();
    // Opening a FIFO without a writer can block, so a child does it and the alarm ends it if it
    // hangs. _exit leaves without the cleanup that belongs to the parent's copy of the test.
    if (pid == 0) {
        ::alarm(5);
        std::int32_t handle = 0;
        ::_exit(ResourceCatalog().OpenCatalog(folder.string(), kModeSearch, handle) == status::kFailed ? 0
                                                                                                       : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by SIGALRM has not exited normally, so a hang fails here just as a wrong
    // status does.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the catalogue waited on the FIFO";
}

}  // namespace
}  // namespace tavex::catalog
