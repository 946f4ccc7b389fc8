#pragma once
// A log that appends through the file layer, written while the k-th call of that layer fails
// (k = 1, 2, ...): each failure is said on stderr naming the log, and the log holds whole lines only,
// each a line that was not said to fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/env/file_env.h"

namespace tavex::test {

// `useLog` points the writer at the log through the given file layer (nullptr: the process's own);
// `writeLine` makes it append `line`.
inline void CheckLogUnderFaults(const std::filesystem::path& log,
                                const std::function<void(std::shared_ptr<env::FileEnv>)>& useLog,
                                const std::function<void()>& writeLine, const std::string& line) {
    std::string expected;
    int k = 1;
    for (;; ++k) {
        ASSERT_LT(k, 20) << "the log never got past its fault";
        auto env = std::make_shared<env::FileEnv>();
        env->AddFault({std::nullopt, k, EIO, false});
        useLog(env);
        testing::internal::CaptureStderr();
        writeLine();
        const std::string said = testing::internal::GetCapturedStderr();
        std::string text;
        (void)env::FileEnv().ReadFile(log, 4096, text);
        if (env->FaultsMet() == 0) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(text, expected + line);
            break;
        }
        EXPECT_NE(said.find("log cannot be written"), std::string::npos) << said;
        EXPECT_NE(said.find(log.filename().string()), std::string::npos) << said;
        EXPECT_EQ(text, expected) << "fault at call " << k;
        useLog(nullptr);
        writeLine();
        expected += line;
    }
    EXPECT_GT(k, 2);
}

}  // namespace tavex::test
