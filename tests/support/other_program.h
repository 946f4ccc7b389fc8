#pragma once
#include <sys/types.h>

#include <string>

namespace tavex::test {

// Another program on the same installation root: this test program started afresh, in a role.
// A forked child must not use SQLite beside its parent's connections, so it starts anew.
//
// A test file names its roles with a function that the program runs instead of the tests:
//   const bool kRoles = tavex::test::OtherProgramRoles([](const std::string& role, const std::string& arg) {
//       ...; return exit code; });
using RoleMain = int (*)(const std::string& role, const std::string& arg);
bool OtherProgramRoles(RoleMain roles);

// Starts the role and returns its process id.
pid_t StartOtherProgram(const std::string& role, const std::string& arg = {});
// Waits for it; its exit code, or -1 when it did not end by itself.
int WaitForOtherProgram(pid_t pid);
inline int RunOtherProgram(const std::string& role, const std::string& arg = {}) {
    return WaitForOtherProgram(StartOtherProgram(role, arg));
}

}  // namespace tavex::test
