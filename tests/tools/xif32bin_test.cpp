#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert_xif.h"
#include "platform/env/file_env.h"
#include "platform/lns/xfb_format.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::string text;
    return env::FileEnv().ReadFile(file, 1 << 20, text) ? text : "(unreadable)";
}

// The conversion with the k-th file call failing (k = 1, 2, ...): either it says nothing and the new
// binary file is there, or it says what failed and the old one is untouched, never with a temporary
// file beside it.
TEST(Xif32Bin, TheOutputIsWrittenWholeOrTheFailureIsSaid) {
    TempHome home;
    const fs::path input = home.Root() / "HV222010.XIF";
    const fs::path output = home.Root() / "HV222010.XFB";
    const std::string xif = "File\r\nx\r\n\r\n9f:fb:72:22:20:86:04:00\r\nrest\r\n";
    ASSERT_TRUE(env::FileEnv().ReplaceFile(input, xif));
    ASSERT_TRUE(env::FileEnv().ReplaceFile(output, "old"));
    int k = 1;
    for (;; ++k) {
        ASSERT_LT(k, 30) << "the conversion never got past its fault";
        env::FileEnv env;
        env.AddFault({std::nullopt, k, EIO, false});
        const std::string problem = xif32bin::ConvertXifFile(env, input, output);
        for (const auto& e : fs::directory_iterator(home.Root()))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path() << " after a fault at call " << k;
        // A fault after the rename (the folder's sync) cannot undo it: then the output is written.
        EXPECT_EQ(Read(output), problem.empty() ? *lns::MakeXfb(xif) : "old") << "fault at call " << k;
        if (env.FaultsMet() == 0) {
            EXPECT_EQ(problem, "");
            break;
        }
        if (problem.empty()) {
            ASSERT_TRUE(env::FileEnv().ReplaceFile(output, "old"));
        } else {
            EXPECT_TRUE(problem.find(input.string()) != std::string::npos ||
                        problem.find(output.string()) != std::string::npos)
                << problem << " (fault at call " << k << ")";
        }
    }
    EXPECT_GT(k, 5);
}

TEST(Xif32Bin, AnInputWithoutProgramIdWritesNothing) {
    TempHome home;
    const fs::path input = home.Root() / "bad.XIF";
    ASSERT_TRUE(env::FileEnv().ReplaceFile(input, "no\nprogram\nid\n"));
    env::FileEnv env;
    EXPECT_EQ(xif32bin::ConvertXifFile(env, input, home.Root() / "bad.XFB"),
              input.string() + " has no program ID line");
    EXPECT_FALSE(fs::exists(home.Root() / "bad.XFB"));
}

}  // namespace
}  // namespace tavex::test
