#pragma once
#include <string>
#include <vector>

namespace tavex::test {

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not end by itself in time
    std::string out;
    std::string err;
};

// Runs a program by absolute path with the given arguments (no shell) and the current environment,
// collecting its output; kills it after timeoutSeconds.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         int timeoutSeconds = 120);

}  // namespace tavex::test
