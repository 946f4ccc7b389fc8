#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/env/file_env.h"
#include "support/temp_home.h"

namespace tavex::env {
namespace {

namespace fs = std::filesystem;

TEST(FileEnv, FaultsMeetTheNthCallOfTheirKindOnThisInstanceOnly) {
    test::TempHome home;
    const fs::path file = home.Root() / "f.txt";
    FileEnv env, other;
    env.AddFault({FileOp::Write, 2, ENOSPC, false});
    EXPECT_TRUE(env.ReplaceFile(file, "one"));
    IoStatus st = env.ReplaceFile(file, "two");
    EXPECT_EQ(st.error, ENOSPC);
    EXPECT_NE(st.Text().find("f.txt"), std::string::npos) << st.Text();
    EXPECT_TRUE(other.ReplaceFile(file, "other"));  // its own faults: none
    EXPECT_TRUE(env.ReplaceFile(file, "three"));    // only the 2nd write failed
    std::string text;
    ASSERT_TRUE(env.ReadFile(file, 100, text));
    EXPECT_EQ(text, "three");
    EXPECT_EQ(env.FaultsMet(), 1);

    env.ClearFaults();
    env.AddFault({std::nullopt, 1, EIO, true});  // every call from the first on
    EXPECT_FALSE(env.ReplaceFile(file, "four"));
    EXPECT_FALSE(env.ReadFile(file, 100, text));
    EXPECT_GE(env.FaultsMet(), 2);
    ASSERT_TRUE(other.ReadFile(file, 100, text));
    EXPECT_EQ(text, "three");
}

// An append that meets a fault says so and leaves the file as it was; once no call fails, the text
// is added whole after what was there.
TEST(FileEnv, AnAppendIsWholeOrNotThere) {
    test::TempHome home;
    const fs::path file = home.Root() / "log.txt";
    std::string expected;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("call " + std::to_string(k) + " fails");
        ASSERT_LT(k, 20) << "the append never got past its fault";
        FileEnv env;
        env.AddFault({std::nullopt, k, EIO, false});
        const std::string line = "line " + std::to_string(k) + "\n";
        const IoStatus st = env.AppendFile(file, line);
        std::string text;
        ASSERT_TRUE(FileEnv().ReadFile(file, 1000, text) || !fs::exists(file));
        if (env.FaultsMet() == 0) {
            ASSERT_TRUE(st) << st.Text();
            EXPECT_EQ(text, expected + line);
            EXPECT_GT(k, 2) << "an append opens and writes";
            break;
        }
        EXPECT_FALSE(st);
        EXPECT_NE(st.Text().find("log.txt"), std::string::npos) << st.Text();
        EXPECT_EQ(text, expected);
        // The next round starts from a file with one more line in it.
        ASSERT_TRUE(FileEnv().AppendFile(file, line));
        expected += line;
    }
}

TEST(FileEnv, AnAppendGoesOnlyIntoAPlainFile) {
    test::TempHome home;
    FileEnv env;
    fs::create_directories(home.Root() / "folder");
    EXPECT_FALSE(env.AppendFile(home.Root() / "folder", "x"));
    const fs::path fifo = home.Root() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(env.AppendFile(fifo, "x")) << "refused at once, without waiting for a reader";
}

TEST(FileEnv, ReadFileTakesOnlyPlainFilesOfTheirSize) {
    test::TempHome home;
    FileEnv env;
    std::string text;
    EXPECT_EQ(env.ReadFile(home.Root() / "missing", 10, text).error, ENOENT);
    EXPECT_EQ(env.ReadFile(home.Root(), 10, text).error, EINVAL);
    ASSERT_EQ(::mkfifo((home.Root() / "fifo").c_str(), 0644), 0);
    EXPECT_EQ(env.ReadFile(home.Root() / "fifo", 10, text).error, EINVAL);  // at once, no writer needed
    ASSERT_TRUE(env.ReplaceFile(home.Root() / "big", "0123456789A"));
    EXPECT_EQ(env.ReadFile(home.Root() / "big", 10, text).error, EFBIG);
    EXPECT_TRUE(env.ReadFile(home.Root() / "big", 11, text));
    EXPECT_EQ(text, "0123456789A");
}

TEST(FileEnv, ReadsAndWritesGoOnWhenASignalInterruptsThem) {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = 0;  // no automatic restart: the call sees EINTR
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Fd readEnd(fds[0]), writeEnd(fds[1]);
    FileEnv env;
    std::atomic<bool> done{false};
    IoStatus status;
    char c = 0;
    std::size_t got = 0;
    std::thread reader([&] {
        status = env.ReadSome(readEnd.Get(), &c, 1, got);
        done = true;
    });
    for (int i = 0; i < 20 && !done; ++i) {
        ::pthread_kill(reader.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(done);
    EXPECT_TRUE(env.WriteAll(writeEnd.Get(), "x"));
    reader.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_TRUE(status) << status.Text();
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(c, 'x');
}

TEST(FileEnv, TemporaryNamesAreRecognisedExactly) {
    EXPECT_TRUE(FileEnv::IsTemporaryOf("HKLM.reg", ".HKLM.reg.123.tmp"));
    EXPECT_FALSE(FileEnv::IsTemporaryOf("HKLM.reg", ".HKLM.reg..tmp"));
    EXPECT_FALSE(FileEnv::IsTemporaryOf("HKLM.reg", ".HKLM.reg.12a.tmp"));
    EXPECT_FALSE(FileEnv::IsTemporaryOf("HKLM.reg", ".HKCU.reg.123.tmp"));
    EXPECT_FALSE(FileEnv::IsTemporaryOf("HKLM.reg", "HKLM.reg"));
}

TEST(Fd, ClosesOnceAndMovesItsOwnership) {
    int raw = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(raw, 0);
    Fd a(raw);
    Fd b(std::move(a));
    EXPECT_FALSE(a.Valid());
    EXPECT_EQ(b.Get(), raw);
    Fd c;
    c = std::move(b);
    EXPECT_EQ(c.Get(), raw);
    EXPECT_TRUE(c.Close());
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(::fcntl(raw, F_GETFD), -1);
}

// Writes through the process's file layer when the statics are torn down, as a network held open
// by a static does when it closes; leaves the process at once when that fails.
class WritesAtExit {
  public:
    explicit WritesAtExit(fs::path folder) : folder_(std::move(folder)) {}
    ~WritesAtExit() {
        const fs::path file = folder_ / "at-exit.txt";
        std::string text;
        const bool done = FileEnv::Default()->ReplaceFile(file, "at exit") &&
                          FileEnv::Default()->ReadFile(file, 100, text) && text == "at exit";
        std::error_code ec;
        fs::remove_all(folder_, ec);
        if (!done) std::_Exit(3);
    }

  private:
    fs::path folder_;
};

// A static made before the default layer is destroyed after it would be; the layer must still be
// there for it.
TEST(FileEnvDeathTest, TheDefaultLayerServesStaticsMadeBeforeIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempHome home;
    EXPECT_EXIT(
        {
            static WritesAtExit writer(home.Root());
            FileEnv::Default();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavex::env
