// How the fuzz stage judges one target: a failed run and any sanitizer report fail it, even when the
// target itself ended with status 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

using testing::HasSubstr;

// Each case writes a small shell script as the target, lets the runner judge it, and compares the
// runner's own exit code and verdict line.
TEST(FuzzTargetRun, AnySanitizerReportOrFailureFailsTheTarget) {
    TempHome home;
    struct Case {
        const char* name;
        const char* body;  // what the stand-in target does
        int exitCode;
        const char* verdict;
    };
    // The second and third scripts end with status 0, so their output alone must fail them. The
    // last ends with 77, which the runner names in its verdict while itself ending with 1.
    const Case cases[] = {
        {"fuzz_clean", "echo 'Done 100 runs in 1 second(s)'; exit 0", 0, "fuzz_clean: ok"},
        {"fuzz_ub_recovered",
         "echo 'x.cpp:12:7: runtime error: signed integer overflow: 2147483647 + 1' >&2; "
         "echo 'SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior x.cpp:12:7' >&2; exit 0",
         1, "fuzz_ub_recovered: FAILED (a sanitizer report"},
        {"fuzz_leak_reported", "echo '==7==ERROR: LeakSanitizer: detected memory leaks' >&2; exit 0", 1,
         "fuzz_leak_reported: FAILED (a sanitizer report"},
        {"fuzz_crashed", "echo '==7==ERROR: libFuzzer: deadly signal' >&2; exit 77", 1,
         "fuzz_crashed: FAILED (exit status 77"},
    };
    for (const Case& c : cases) {
        const auto target = home.Root() / c.name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is started.
        std::ofstream(target) << "#!/bin/sh\n" << c.body << "\n";
        // A newly written file is not executable, and the runner could not start it without this.
        std::filesystem::permissions(target, std::filesystem::perms::owner_all);
        const auto log = home.Root() / (std::string(c.name) + ".log");
        const ProgramResult result = RunProgram(
            RUN_FUZZ_TARGET_PATH, {target.string(), (home.Root() / "corpus").string(), "1", log.string()});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.out << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.verdict)) << c.name;
        // The log has to exist for the passing target too.
        EXPECT_TRUE(std::filesystem::exists(log)) << c.name;
    }
}

}  // namespace
}  // namespace tavex::test
