/*
 * Puts the registry's file handling under stress: failing file calls, a FIFO where the file
 * belongs, leftovers of other writers, and links. The fault test gives its writer an env of its
 * own and checks the outcome through a second Registry on the same folder, so the check does not
 * meet the injected faults. A write may fail, but it must say so, keep the earlier data and leave
 * no temporary file behind. The last test needs no file and checks the value index inside RegKey.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/env/file_env.h"
#include "platform/registry/registry.h"
#include "support/read_file.h"
#include "support/temp_home.h"

namespace tavex::registry {
namespace {

namespace fs = std::filesystem;

using tavex::test::ReadFile;

// Goes by the last extension, so names that start with a dot, such as .HKLM.reg.4242.tmp, are
// found as well. The folder must exist, or the iterator throws.
std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tmp") names.push_back(e.path().filename().string());
    return names;
}

// Runs `body` in a child process that may take at most five seconds; true when it ended in time
// with status 0.
template <typename Body>
bool EndsInTime(Body body) {
    pid_t pid = ::fork();
    // If body hangs, the alarm signal kills the child, which then has not exited normally and
    // counts as false. Leaving with _exit skips the destructors, so the child does not remove the
    // temporary home that the parent still uses.
    if (pid == 0) {
        ::alarm(5);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RegistryFaults : public ::testing::Test {
  protected:
    // Must stay above folder, whose initializer calls home.Root().
    test::TempHome home;
    fs::path folder = home.Root() / "registry";
};

// Each write meets a failing file call: the 1st, the 2nd, ... until a write gets through untouched.
// After every run a fresh reader sees the new value exactly when the write reported success.
TEST_F(RegistryFaults, AWriteFailingAtAnyCallLosesNothingAndClaimsNothing) {
    for (bool persist : {false, true}) {
        SCOPED_TRACE(persist ? "the fault persists" : "one call fails");
        // Each round starts from a known value, written without faults.
        ASSERT_TRUE(
            Registry(folder).WriteValue(Root::LocalMachine, "SOFTWARE\\K", "v", RegValue::Text("start")));
        // The last value whose write reported success, and so what a reader must find.
        std::string saved = "start";
        int k = 1;
        for (;; ++k) {
            // Ends the test if faults are still met after 99 tries, instead of looping forever.
            ASSERT_LT(k, 100) << "the write never got past its faults";
            auto env = std::make_shared<env::FileEnv>();
            Registry reg(folder, env);
            // Read before the fault is added, so this call cannot fail because of it.
            ASSERT_EQ(reg.ReadValue(Root::LocalMachine, "SOFTWARE\\K", "v")->text, saved);
            env->ClearFaults();
            // No operation is named, so the k-th file call fails whatever it does.
            env->AddFault({std::nullopt, k, EIO, persist});
            const std::string next = "value " + std::to_string(k);
            RegStatus st =
                reg.WriteValue(Root::LocalMachine, "SOFTWARE\\K\\deeper", "w", RegValue::Text(next));
            // The second write runs just when the first went through; otherwise st2 carries the
            // first error on.
            RegStatus st2 =
                st ? reg.WriteValue(Root::LocalMachine, "SOFTWARE\\K", "v", RegValue::Text(next)) : st;
            const bool hit = env->FaultsMet() > 0;
            if (st2) saved = next;
            if (!hit) {
                EXPECT_TRUE(st2) << st2.error;
            }
            if (!st2) {
                EXPECT_FALSE(st2.error.empty());
            }

            Registry fresh(folder);
            EXPECT_EQ(fresh.ReadValue(Root::LocalMachine, "SOFTWARE\\K", "v")->text, saved)
                << "fault at call " << k;
            // The two writes are judged apart. If the fault falls into the second, the deeper key
            // holds the new text while v still has the old one.
            auto w = fresh.ReadValue(Root::LocalMachine, "SOFTWARE\\K\\deeper", "w");
            if (st) {
                ASSERT_TRUE(w) << "fault at call " << k;
                EXPECT_EQ(w->text, next);
            } else {
                // An earlier round may have left its own text here: with k at 6, "value 5" is fine
                // but "value 6" is not.
                EXPECT_TRUE(!w || w->text != next) << "fault at call " << k;
            }
            // The writer's own view agrees with the file once the faults are gone.
            env->ClearFaults();
            EXPECT_EQ(reg.ReadValue(Root::LocalMachine, "SOFTWARE\\K", "v")->text, saved);
            EXPECT_TRUE(fresh.Problems(Root::LocalMachine).empty());
            EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{}) << "fault at call " << k;
            // No fault was met, so k is now larger than the number of file calls that both writes
            // make, and each of them has failed once.
            if (!hit) break;
        }
        EXPECT_GT(k, 5) << "a write makes several file calls";
    }
}

TEST_F(RegistryFaults, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "HKLM.reg").c_str(), 0644), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so this runs in a child
    // with a time limit.
    EXPECT_TRUE(EndsInTime([&] {
        Registry reg(folder);
        return !reg.ReadValue(Root::LocalMachine, "A", "v") && !reg.Problems(Root::LocalMachine).empty() &&
               !reg.WriteValue(Root::LocalMachine, "A", "v", RegValue::Text("x"));
    }));
    struct stat st {};
    // lstat looks at the entry itself and does not open it.
    ASSERT_EQ(::lstat((folder / "HKLM.reg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "a refused write leaves what is there";
}

TEST_F(RegistryFaults, LeftoverTemporaryFilesAreRemovedAndNoLinkIsFollowed) {
    Registry reg(folder);
    ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, "A", "v", RegValue::Text("1")));
    // A killed writer's file, and a link where this process's temporary file used to be made.
    std::ofstream(folder / ".HKLM.reg.4242.tmp") << "REGEDIT4\nhalf";
    // Opening the temporary name through the link would overwrite this file, which is how a
    // followed link would show.
    const fs::path victim = home.Root() / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / (".HKLM.reg." + std::to_string(::getpid()) + ".tmp"));
    // Has no process number in the middle of its name, so the cleanup must leave it alone.
    std::ofstream(folder / ".HKLM.reg.notmine.tmp") << "other";

    ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, "A", "v", RegValue::Text("2")));
    EXPECT_EQ(ReadFile(victim), "keep me");
    // Renaming the planted link into place would have turned the registry file into a link.
    EXPECT_FALSE(fs::is_symlink(folder / "HKLM.reg"));
    EXPECT_EQ(Registry(folder).ReadValue(Root::LocalMachine, "A", "v")->text, "2");
    EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{".HKLM.reg.notmine.tmp"});
}

TEST(RegKeyValues, TheIndexFollowsEveryChange) {
    // Values keep the order in which they were added, while lookups ignore case, so each removal
    // has to correct the positions of the values behind it.
    RegKey key;
    for (int i = 0; i < 50; ++i) key.SetValue("Value" + std::to_string(i), RegValue::Number(i));
    key.SetValue("VALUE7", RegValue::Text("seven"));  // replaced in place, first case kept
    EXPECT_TRUE(key.RemoveValue("value3"));
    EXPECT_FALSE(key.RemoveValue("value3"));
    EXPECT_TRUE(key.RemoveValue("VALUE0"));
    key.SetValue("value3", RegValue::Number(3));  // back, now at the end
    // 50 values, less two removed, plus one added back.
    ASSERT_EQ(key.Values().size(), 49u);
    EXPECT_EQ(key.Values().front().first, "Value1");
    EXPECT_EQ(key.Values().back().first, "value3");
    // The order is now 1, 2, 4, 5, 6, 7, so Value7 sits at index 5.
    EXPECT_EQ(key.Values()[5].first, "Value7");
    EXPECT_EQ(*key.FindValue("value7"), RegValue::Text("seven"));
    // Looking up each remaining name would uncover an index entry that still points at an old
    // position.
    for (int i = 1; i < 50; ++i) {
        const RegValue* v = key.FindValue("vALUE" + std::to_string(i));
        ASSERT_TRUE(v) << i;
        // Value7 holds text since the replacement, so its number is not compared.
        if (i != 7) {
            EXPECT_EQ(v->dword, static_cast<std::uint32_t>(i)) << i;
        }
    }
    EXPECT_FALSE(key.FindValue("value0"));
}

}  // namespace
}  // namespace tavex::registry
