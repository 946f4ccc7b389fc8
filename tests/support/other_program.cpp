/*
 * Runs this test executable again as a separate process, with the role and its argument passed in
 * environment variables. In the new process OtherProgramRoles finds the role, runs it and exits
 * without returning; in the ordinary test run it returns false.
 */
#include "support/other_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace tavex::test {
namespace {

constexpr const char* kRoleVariable = "TAVEX_OTHER_PROGRAM";
constexpr const char* kArgVariable = "TAVEX_OTHER_PROGRAM_ARG";

}  // namespace

bool OtherProgramRoles(RoleMain roles) {
    const char* role = std::getenv(kRoleVariable);
    if (!role) return false;
    const char* arg = std::getenv(kArgVariable);
    // 98 remains the exit code when the role throws; 97 below means that execve failed.
    int code = 98;
    try {
        code = roles(role, arg ? arg : "");
    } catch (...) {
    }
    std::_Exit(code);
}

pid_t StartOtherProgram(const std::string& role, const std::string& arg) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> variables{std::string(kRoleVariable) + "=" + role,
                                       std::string(kArgVariable) + "=" + arg};
    for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
    // Pointers are taken only once the vector is complete, since growing it could move the
    // strings.
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        execve(self, argv, envp.data());
        _exit(97);
    }
    return pid;
}

int WaitForOtherProgram(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tavex::test
