// A benchmark program as `make bench` runs it: a benchmark that reports an error fails its program,
// so that the run names it instead of passing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "run_program.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The firmware-file benchmark writes its image into the temporary folder: where that folder cannot
// be written (procfs refuses new files even to root), reading the image reports an error.
TEST(BenchProgram, ABenchmarkThatReportsAnErrorFailsItsProgram) {
    TempHome home;
    const char* kept = std::getenv("TMPDIR");
    const std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
    struct Case {
        std::string tmpdir;
        int exitCode;
        bool error;
    };
    const Case cases[] = {{home.Root().string(), 0, false}, {"/proc", 1, true}};
    for (const Case& c : cases) {
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        const ProgramResult run = RunProgram(
            BENCH_FIRMWARE_FILE_PATH, {"--benchmark_filter=BM_ReadFileAlone", "--benchmark_min_time=0.01"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.tmpdir << "\n" << run.out << run.err;
        if (c.error) {
            EXPECT_THAT(run.out, HasSubstr("ERROR OCCURRED")) << c.tmpdir;
            EXPECT_THAT(run.err, HasSubstr("these benchmarks reported an error:\n"
                                           "  BM_ReadFileAlone: the file cannot be read\n"))
                << c.tmpdir;
        } else {
            EXPECT_THAT(run.out, HasSubstr("BM_ReadFileAlone")) << c.tmpdir;
            EXPECT_THAT(run.out, Not(HasSubstr("ERROR OCCURRED"))) << c.tmpdir;
            EXPECT_THAT(run.err, Not(HasSubstr("reported an error"))) << c.tmpdir;
        }
    }
    if (before)
        setenv("TMPDIR", before->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
}  // namespace tavex::test
