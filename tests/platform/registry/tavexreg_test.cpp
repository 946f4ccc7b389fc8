/*
 * Runs the tavexreg program as a child process and checks its exit status and output. The steps
 * share one temporary home and build on each other, so their order matters. At the end the result
 * is also read directly through Registry. The tests exist only when the build defines TAVEXREG as
 * the path of the program.
 */
#include <gtest/gtest.h>

#ifdef TAVEXREG
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/registry.h"
#include "support/temp_home.h"

namespace tavex::registry {
namespace {

struct ToolRun {
    // Stays -1 when the pipe could not be made, and is -1 as well when the program was ended by a
    // signal.
    int status = -1;
    std::string out;
};

// Runs tavexreg with the arguments (no shell) and collects its standard output.
ToolRun Tavexreg(std::vector<std::string> args) {
    // The program path becomes the first argument, as execv expects.
    args.insert(args.begin(), TAVEXREG);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // The pointers lead into the strings of args, so args must not change before execv.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached just when execv fails; 127 is not a status that any step expects.
        _exit(127);
    }
    // The parent must close its own write end, or the reading loop would never see the end of the
    // output.
    close(pipeFds[1]);
    ToolRun r;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waits only after reading everything: a child with more output than the pipe holds would
    // otherwise block, and both would wait forever.
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Tavexreg, WritesReadsAndRegistersOnTheInstallationRoot) {
    test::TempHome home;
    struct Step {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    // Status 0 is success, 1 a missing value or key, and 2 bad usage. Both @ and the empty name
    // mean the default value, so what is set with one is read with the other. 0x0a is taken as hex
    // and shown as 0000000a. 4294967296 is one more than a DWORD can hold, and a server path must
    // be absolute.
    const Step steps[] = {
        {{"set", "HKLM\\SOFTWARE\\LonWorks", "LonWorks Path", "/lw \"x\""}, 0, ""},
        {{"get", "hkey_local_machine\\software\\lonworks", "LONWORKS PATH"}, 0, "/lw \"x\"\n"},
        {{"set-dword", "HKCU\\A", "@", "0x0a"}, 0, ""},
        {{"get", "HKCU\\A", ""}, 0, "dword:0000000a\n"},
        {{"register-inproc", "KRB_TAVEXgermanDLL.LanguageRes", "/opt/lib/de.so"}, 0, ""},
        {{"register-local", "KRB_TAVEX.LNSPlugInAPI", "/opt/bin/KRB_TAVEX"}, 0, ""},
        {{"dump", "HKCR"},
         0,
         "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\KRB_TAVEX.LNSPlugInAPI]\n\"LocalServer32\"=\"/opt/bin/"
         "KRB_TAVEX\"\n\n"
         "[HKEY_CLASSES_ROOT\\KRB_TAVEXgermanDLL.LanguageRes]\n\"InprocServer32\"=\"/opt/lib/de.so\"\n\n"},
        {{"delete-key", "HKLM\\SOFTWARE"}, 0, ""},
        {{"get", "HKLM\\SOFTWARE\\LonWorks", "LonWorks Path"}, 1, ""},
        {{"delete-key", "HKLM\\SOFTWARE"}, 1, ""},
        {{"unregister", "KRB_TAVEX.LNSPlugInAPI"}, 0, ""},
        // Bad usage.
        {{}, 2, ""},
        {{"jump"}, 2, ""},
        {{"set", "HKLM\\A", "name"}, 2, ""},
        {{"set", "HKXX\\A", "name", "text"}, 2, ""},
        {{"set-dword", "HKLM\\A", "n", "-1"}, 2, ""},
        {{"set-dword", "HKLM\\A", "n", "4294967296"}, 2, ""},
        {{"register-local", "P.Q", "relative/path"}, 2, ""},
        {{"dump", "HKLM", "extra"}, 2, ""},
    };
    for (const auto& s : steps) {
        ToolRun r = Tavexreg(s.args);
        std::string line;
        for (const auto& a : s.args) line += a + " ";
        EXPECT_EQ(r.status, s.status) << line;
        // The output is compared just for successful steps.
        if (s.status == 0) {
            EXPECT_EQ(r.out, s.out) << line;
        }
    }
    // Unregistering the one class must leave the other in place.
    EXPECT_EQ(
        Registry().ReadValue(Root::ClassesRoot, "KRB_TAVEXgermanDLL.LanguageRes", "InprocServer32")->text,
        "/opt/lib/de.so");
    EXPECT_FALSE(Registry().KeyExists(Root::ClassesRoot, "KRB_TAVEX.LNSPlugInAPI"));
}

}  // namespace
}  // namespace tavex::registry
#endif
