// The host stand-in lnshost against plug-ins that go wrong, and the registry tool's usage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/object_factory.h"
#include "run_program.h"
#include "support/read_file.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kStubProgId = "Stub.PlugIn";

// The stub is registered under Stub.PlugIn before each test body, so a host started with that
// ProgID is led to STUB_SERVER_PATH. How the stub misbehaves is chosen through TAVEX_STUB_SERVER,
// which reaches the host with the inherited environment.
class LnshostTool : public ::testing::Test {
  protected:
    // A failed registration is fatal here, so the test body is skipped instead of running the host
    // without a stub.
    void SetUp() override { ASSERT_TRUE(com::RegisterLocalServer(kStubProgId, STUB_SERVER_PATH)); }
    // Host sets the variable in the test process itself, so it would otherwise carry over into
    // programs started by later tests.
    void TearDown() override { unsetenv("TAVEX_STUB_SERVER"); }

    // Runs the host in one stub mode; more holds further options followed by command, class and
    // object. A host that hangs is killed after 60 s and reports -1, so it cannot pass for one
    // that ended with 1.
    static ProgramResult Host(const std::string& mode, std::vector<std::string> more) {
        setenv("TAVEX_STUB_SERVER", mode.c_str(), 1);
        std::vector<std::string> args{"--progid", kStubProgId, "--network", "Demo"};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(LNSHOST_PATH, args, 60);
    }

    TempHome home;
};

TEST_F(LnshostTool, PlugInThatStopsAnsweringFailsAfterTheCallLimit) {
    // The limit of 1 s lies far below Host's 60 s, so exit code 1 can only be the host's own
    // verdict on the silent plug-in.
    const ProgramResult result = Host("silent", {"--call-limit", "1", "13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_THAT(result.err, HasSubstr("did not answer in time"));
}

TEST_F(LnshostTool, PlugInThatEndsWhileShownFails) {
    const ProgramResult result =
        Host("dies-when-shown", {"--show", "--wait", "30", "13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    // This line in the output proves that the host got as far as showing the window, so the
    // failure is not one of starting up.
    EXPECT_THAT(result.out, HasSubstr("set Visible"));
    EXPECT_THAT(result.err, HasSubstr("reading Visible failed"));
}

// A plug-in that ends by itself while its window is shown: with status 0 its user ended it and the
// run is fine; any other status, or a crash, fails it.
TEST_F(LnshostTool, APlugInEndedWhileShownFailsUnlessItEndedWithStatusZero) {
    struct Case {
        const char* mode;
        int exitCode;
        const char* error;  // in the host's error output; nullptr: none
    };
    const Case cases[] = {
        {"ends-when-shown", 0, nullptr},
        {"dies-when-shown", 1, "exit status 3"},
        {"crashes-when-shown", 1, "killed by signal 6"},
    };
    // The error text carries the reason the plug-in ended: "dies-when-shown" must give both the
    // failed read of Visible and "exit status 3".
    for (const Case& c : cases) {
        const ProgramResult result = Host(c.mode, {"--show", "--wait", "30", "13", "7", "Floor 1/Room 12"});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.mode << "\n" << result.out << result.err;
        if (c.error) {
            EXPECT_THAT(result.err, HasSubstr("reading Visible failed")) << c.mode;
            EXPECT_THAT(result.err, HasSubstr(c.error)) << c.mode;
            EXPECT_THAT(result.out, Not(HasSubstr("ended by its user"))) << c.mode;
        } else {
            // Both lines are matched as one string, so nothing may be printed between showing the
            // window and its end.
            EXPECT_THAT(result.out,
                        HasSubstr("lnshost: set Visible\nlnshost: the plug-in was ended by its user\n"))
                << c.mode;
            EXPECT_EQ(result.err, "") << c.mode;
        }
    }
}

// Once the host has let go, a plug-in that still runs (its user has not answered yet) is waited for:
// beyond the 5 s a host's end would give it, up to the call limit; past that the host says so and
// ends it.
TEST_F(LnshostTool, APlugInThatStillRunsIsWaitedForUpToTheCallLimit) {
    // The stub leaves this file when it reaches its own end, which tells a plug-in that finished
    // from one that was ended by the host.
    const auto ended = home.Root() / "stub-ended";
    const ProgramResult waited = Host("ends-late", {"13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(waited.exitCode, 0) << waited.out << waited.err;
    EXPECT_EQ(ReadFile(ended), "ended by itself\n") << "the plug-in was ended before it was done";
    EXPECT_THAT(waited.err, Not(HasSubstr("--call-limit")));

    // The first run left the file behind; without removing it, the last check would find it even
    // if the second plug-in never finished.
    std::filesystem::remove(ended);
    // The same mode now gets 2 s, too short for it: the host must name that limit, end the plug-in
    // and fail.
    const ProgramResult bounded = Host("ends-late", {"--call-limit", "2", "13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(bounded.exitCode, 1) << bounded.out << bounded.err;
    EXPECT_THAT(bounded.err, HasSubstr(std::string("lnshost: the plug-in ") + STUB_SERVER_PATH +
                                       " still runs 2 s after the host let it go (--call-limit); ending it"));
    EXPECT_FALSE(std::filesystem::exists(ended));
}

// A plain number parser may accept "inf" and "nan", and "1e999" overflows a double, so being
// parsed is not enough. Exit code 2 marks a wrong command line, 1 a run that failed.
TEST_F(LnshostTool, WaitAndCallLimitMustBeFiniteSeconds) {
    for (const char* option : {"--wait", "--call-limit"})
        for (const char* seconds : {"inf", "INF", "infinity", "nan", "-1", "1e999", "x"}) {
            const ProgramResult result =
                RunProgram(LNSHOST_PATH, {"--network", "Demo", "--show", option, seconds, "13", "7", "Dev"});
            EXPECT_EQ(result.exitCode, 2) << option << " " << seconds;
            EXPECT_THAT(result.err, HasSubstr(std::string(option) + " needs a number of seconds"))
                << option << " " << seconds;
        }
}

TEST(LnshostHelp, HelpPrintsTheUsageOnStandardOutputAndAMistakeOnTheErrorOutput) {
    TempHome home;
    for (const char* help : {"--help", "-h"}) {
        const ProgramResult result = RunProgram(LNSHOST_PATH, {help});
        EXPECT_EQ(result.exitCode, 0) << help;
        EXPECT_THAT(result.out, HasSubstr("usage: lnshost --network NAME")) << help;
        EXPECT_EQ(result.err, "") << help;
    }
    // The usage after a mistake must not reach standard output, where a caller would take it for a
    // result.
    const ProgramResult wrong = RunProgram(LNSHOST_PATH, {"--nonsense"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_THAT(wrong.err, HasSubstr("lnshost: unknown option --nonsense"));
    EXPECT_THAT(wrong.err, HasSubstr("usage: lnshost"));
}

// The host sends the same command for another object while its window is shown; a refused one
// fails the run, and the window's end is still waited for.
TEST_F(LnshostTool, LaterCommandsGoOutWhileTheWindowIsShown) {
    // --then takes two values, the seconds and the other object: here 0.2 and "Floor 1/Room 14".
    // The last three arguments are still the first command, which goes out before the window is
    // shown.
    const ProgramResult sent = Host("closes-on-command", {"--show", "--wait", "30", "--then", "0.2",
                                                          "Floor 1/Room 14", "13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(sent.exitCode, 0) << sent.out << sent.err;
    EXPECT_THAT(sent.out, HasSubstr("lnshost: sent command 13 for class 7 and \"Floor 1/Room 12\"\n"
                                    "lnshost: set Visible\n"
                                    "lnshost: sent command 13 for class 7 and \"Floor 1/Room 14\"\n"
                                    "lnshost: the plug-in window was closed"));

    // The "!" makes the second object one the stub refuses. The error is matched only up to "error
    // ", so its code is left open.
    const ProgramResult refused =
        Host("closes-on-command",
             {"--show", "--wait", "30", "--then", "0.2", "Floor 1/Room 14!", "13", "7", "Floor 1/Room 12"});
    EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
    EXPECT_THAT(refused.err,
                HasSubstr("sent command 13 for class 7 and \"Floor 1/Room 14!\" failed: error "));
    EXPECT_THAT(refused.out, HasSubstr("lnshost: the plug-in window was closed"));
}

TEST_F(LnshostTool, LaterCommandsNeedTheWindowShownAndSeconds) {
    // Each of the two command lines has a single mistake: this one has valid seconds but no
    // --show, the next has --show but "soon" for the seconds.
    const ProgramResult notShown =
        RunProgram(LNSHOST_PATH, {"--network", "Demo", "--then", "1", "B", "13", "7", "A"});
    EXPECT_EQ(notShown.exitCode, 2);
    EXPECT_THAT(notShown.err, HasSubstr("--then needs --show"));
    const ProgramResult noSeconds =
        RunProgram(LNSHOST_PATH, {"--network", "Demo", "--show", "--then", "soon", "B", "13", "7", "A"});
    EXPECT_EQ(noSeconds.exitCode, 2);
    EXPECT_THAT(noSeconds.err, HasSubstr("--then needs a number of seconds"));
}

TEST_F(LnshostTool, CallLimitMustLeaveTheCallTime) {
    // 0.0004 s is a positive number but only 0.4 ms, which would come to 0 in whole milliseconds;
    // the smallest limit taken is 0.001.
    for (const char* seconds : {"0", "0.0", "0.0004"}) {
        const ProgramResult result =
            RunProgram(LNSHOST_PATH, {"--network", "Demo", "--call-limit", seconds, "13", "7", "Dev"});
        EXPECT_EQ(result.exitCode, 2) << seconds;
        EXPECT_THAT(result.err, HasSubstr("--call-limit needs a number of seconds from 0.001")) << seconds;
    }
}

// get names what is wrong with a root file, as set and dump do: a damaged file (whose sound part
// still answers), and something that is no plain file in the file's place.
TEST(TavexregTool, GetNamesTheProblemsOfTheRootFile) {
    TempHome home;
    const auto file = home.Root() / "registry" / "HKLM.reg";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n\"Name\"=\"kept\"\n\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Broken\n\"Other\"=\"lost\"\n";
    // The sound value is still printed with exit code 0, while the damage is reported on the error
    // output only.
    ProgramResult result = RunProgram(TAVEXREG_PATH, {"get", "HKLM\\SOFTWARE\\Kept", "Name"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "kept\n");
    EXPECT_THAT(result.err, HasSubstr(file.string() + " line 6"));
    // The value below the damaged header belongs to no readable key, so it counts as missing and
    // the call fails, with the cause named beside it.
    result = RunProgram(TAVEXREG_PATH, {"get", "HKLM\\SOFTWARE\\Broken", "Other"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr(file.string() + " line 6"));
    EXPECT_THAT(result.err, HasSubstr("no value \"Other\""));

    // mkfifo fails when the name is taken, so the damaged file has to go first.
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    // Opening a FIFO for reading blocks until a writer comes, and none does here. The limit of 20
    // s turns such a hang into -1, which fails the check for 1.
    result = RunProgram(TAVEXREG_PATH, {"get", "HKLM\\SOFTWARE\\Kept", "Name"}, 20);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("is not a registry file"));
}

TEST(TavexregTool, HelpPrintsTheUsageOnStandardOutput) {
    TempHome home;
    for (const char* help : {"--help", "-h"}) {
        const ProgramResult result = RunProgram(TAVEXREG_PATH, {help});
        EXPECT_EQ(result.exitCode, 0) << help;
        EXPECT_THAT(result.out, HasSubstr("usage: tavexreg set ROOT\\key name text")) << help;
        EXPECT_EQ(result.err, "") << help;
    }
}

}  // namespace
}  // namespace tavex::test
