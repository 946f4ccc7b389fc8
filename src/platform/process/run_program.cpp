/*
 * Runs a program to its end and reports how it ended. The child is spawned as leader of a new
 * process group and then polled without blocking until it exits or the limit passes. Between polls
 * the callback runs on the calling thread, so a slow callback delays the notice of both the exit
 * and the time limit. At the limit the group is killed and the child reaped, so it leaves no
 * zombie.
 */
#include "platform/process/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace tavex::process {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

void KillGroup(pid_t pid) {
    // The child leads its own group, so this reaches the program and whatever it started, nothing else.
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
}

}  // namespace

ProgramRun RunProgram(const std::string& absolutePath, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit, const std::function<void()>& whileWaiting) {
    ProgramRun run;
    if (absolutePath.empty() || absolutePath.front() != '/') {
        run.error = "not an absolute program path: \"" + absolutePath + "\"";
        return run;
    }
    // posix_spawn wants char* but does not change the strings; the pointers borrow from
    // absolutePath and args, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(absolutePath.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    // Group 0 means a new group numbered like the child's pid, which is what lets KillGroup signal
    // -pid.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask keeps the child from inheriting signals that the calling thread has blocked.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program gets no input of ours; its output goes where ours goes.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, absolutePath.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (rc != 0) {
        run.error = std::strerror(rc);
        return run;
    }
    run.started = true;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status))
                run.exitCode = WEXITSTATUS(status);
            else
                run.error = "ended by signal " + std::to_string(WTERMSIG(status));
            return run;
        }
        if (done < 0 && errno != EINTR) {
            run.error = std::strerror(errno);
            KillGroup(pid);
            return run;
        }
        // Tested after the poll, so a program that has already ended is reported by its own status
        // even when the limit has passed.
        if (std::chrono::steady_clock::now() >= deadline) {
            KillGroup(pid);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            run.timedOut = true;
            run.error = "did not end within its time limit";
            return run;
        }
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string OwnProgramPath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace tavex::process
