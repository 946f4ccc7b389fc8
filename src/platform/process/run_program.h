#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tavex::process {

struct ProgramRun {
    bool started = false;
    bool timedOut = false;  // ended by us at the time limit
    int exitCode = -1;      // the program's own exit status; -1 when it did not exit by itself
    std::string error;      // why it could not be started or waited for

    bool Succeeded() const { return started && !timedOut && exitCode == 0; }
};

// Starts the program at `absolutePath` with `args` (no shell, the current environment) in a process
// group of its own, and waits for it. `whileWaiting` runs between polls (to let window messages
// run). At `limit` the program's group is killed and reaped; no other process is touched.
// A relative path is refused without starting anything.
ProgramRun RunProgram(const std::string& absolutePath, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit, const std::function<void()>& whileWaiting = {});

// The program file of this process (from /proc/self/exe); "" when it cannot be read.
std::string OwnProgramPath();

}  // namespace tavex::process
