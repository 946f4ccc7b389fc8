// tavexlogon: starts the programs of the Run entries (HKLM, then HKCU,
// "Software\Microsoft\Windows\CurrentVersion\Run") of the installation root, one after the other, as
// Windows does at log-in. Each program is started by its absolute path with a time limit; its own
// output goes through. Prints one line per entry; exit status 0, or 1 when an entry could not be
// started or did not end in time.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/registry.h"
#include "run_line.h"

extern char** environ;

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr auto kTimeLimit = std::chrono::seconds(120);

// Exit status of the program, or -1 when it could not be started or was stopped at the time limit.
int Start(const tavex::logon::RunLine& line) {
    std::vector<std::string> args{line.program};
    args.insert(args.end(), line.arguments.begin(), line.arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, line.program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

constexpr const char* kUsage =
    "usage: tavexlogon\n"
    "\n"
    "Starts the programs of the Run entries of the installation root ($TAVEX_HOME), first those under\n"
    "HKEY_LOCAL_MACHINE, then those under HKEY_CURRENT_USER\n"
    "(Software\\Microsoft\\Windows\\CurrentVersion\\Run), one after the other, as a log-in does.\n"
    "Each program is started by its absolute path and stopped after 120 s. Prints one line per entry.\n"
    "Exit code 0, 1 when an entry could not be started or did not end in time, 2 for wrong arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        // It takes no arguments: help, or a mistake, runs nothing.
        const std::string arg = argv[1];
        if (argc == 2 && (arg == "--help" || arg == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << "tavexlogon: unexpected argument " << arg << "\n\n" << kUsage;
        return 2;
    }
    using tavex::registry::Root;
    tavex::registry::Registry registry;
    int failures = 0;
    for (Root root : {Root::LocalMachine, Root::CurrentUser}) {
        for (const auto& [name, value] : registry.Values(root, kRunKey)) {
            if (!value.IsText()) continue;
            const auto line = tavex::logon::SplitRunLine(value.text);
            if (!line) {
                std::cerr << "tavexlogon: " << name << ": not an absolute program path: " << value.text
                          << "\n";
                ++failures;
                continue;
            }
            const int status = Start(*line);
            std::cout << "tavexlogon: " << name << ": " << line->program
                      << (status < 0 ? " could not run to its end" : " ended with " + std::to_string(status))
                      << "\n";
            if (status < 0) ++failures;
        }
    }
    return failures ? 1 : 0;
}
