/*
 * Runs the real plug-in and host programs as child processes against a simulated network under a
 * temporary home. A test usually builds the Demo network and the language table, registers the
 * plug-in with /regserver, lets the host send a command, and then judges the exit code, the
 * captured output and the command log. One test leaves the host out and speaks the line-based
 * channel itself over a socket pair. The children inherit the environment of the test, so
 * variables must be set before a program starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "language/language_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/registry/c_registry.h"
#include "support/open_sim_network.h"
#include "support/read_file.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

// Handed to posix_spawn, which is how variables set here with setenv reach the children.
extern char** environ;

namespace tavex::plugin::test {
namespace {

using testing::HasSubstr;

struct RunResult {
    // Stays -1 when the program could not be started, and is -1 as well when a signal ended it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

using tavex::test::ReadFile;

// Runs a program (absolute path, no shell) with its output in files of `dir`; a program that has
// not ended after two minutes is killed, so a hanging plug-in fails the test instead of blocking it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& dir) {
    // Files rather than pipes: the loop below reads nothing while it waits, so a child that filled
    // a pipe would block until it was killed.
    const auto outFile = dir / "out.txt", errFile = dir / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv points into these strings, so the vector must be complete before the pointers are
    // taken; growing it later could move them. The program path goes first as argv[0], and a null
    // pointer ends the list.
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // There is no child to wait for, so the result keeps exit code -1 and empty output.
    if (spawned != 0) return result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // With WNOHANG, 0 means that the child is still running; its pid or an error ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so that no zombie is left and status shows the end by
            // signal.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

// A network "Demo" with the device "Floor 1/Room 12" whose command is registered in the system.
void BuildDemoNetwork() {
    auto [server, network, system] = tavex::test::OpenSimNetwork("Demo");
    lns::sim::GenerateDevice(*system, "Floor 1", "Room 12", "9FFB722220860400");
    // Count, names and program IDs are written directly in the stored form, so no registration
    // command has to run before the host can send command 13.
    auto item = system->Extensions()->Add("HALVORN_KRB_TAVEX");
    item->SetValue(1, "1");
    item->SetValue(2, "HV222010");
    item->SetValue(3, "9FFB722220860400");
    // Closed here, before any child is started that opens the network itself.
    server->Close();
}

void WriteLanguageTable(const std::filesystem::path& root) {
    const auto folder = root / "app";
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a child can read it.
    std::ofstream(folder / "Languages.ini") << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                        language::kApplicationPathValue, folder.string()));
}

// The plug-in writes its command log only to the file TAVEX_COMMAND_LOG names, for as long as this
// lives.
class CommandLogNamed {
  public:
    explicit CommandLogNamed(const std::filesystem::path& file) { setenv(kVariable, file.c_str(), 1); }
    ~CommandLogNamed() { unsetenv(kVariable); }
    // Not copyable, since the destructor of a copy would unset the variable while the first object
    // still lives.
    CommandLogNamed(const CommandLogNamed&) = delete;
    CommandLogNamed& operator=(const CommandLogNamed&) = delete;

  private:
    static constexpr const char* kVariable = "TAVEX_COMMAND_LOG";
};

TEST(EndToEnd, HostSendsADeviceCommandToThePlugInProcess) {
    tavex::test::TempHome home;
    const std::filesystem::path root = home.Root();
    BuildDemoNetwork();
    WriteLanguageTable(root);
    const CommandLogNamed logNamed(root / "commands.log");

    const RunResult registered = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regserver"}, root);
    ASSERT_EQ(registered.exitCode, 0) << registered.err;

    const RunResult opened =
        RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Demo", "13", "7", "Floor 1/Room 12"}, root);
    EXPECT_EQ(opened.exitCode, 0) << opened.out << opened.err;
    const std::string log = ReadFile(root / "commands.log");
    // The host was given "Floor 1/Room 12"; the logged path has Demo/Demo in front of it.
    EXPECT_THAT(log, HasSubstr("ProcessDeviceCommand device=\"Room 12\" path=\"Demo/Demo/Floor 1/Room 12\" "
                               "command=13 class=7 template=\"HV222010\" program=\"9FFB722220860400\""));
    // Releasing the last object with the window hidden ended the plug-in.
    EXPECT_THAT(log, HasSubstr("EndPlugIn"));

    const RunResult wrongClass =
        RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Demo", "13", "8", "Floor 1"}, root);
    EXPECT_EQ(wrongClass.exitCode, 1);
    // The hex number is 0x800A0000 plus the user number: 20004 is 4E24 in hex.
    EXPECT_THAT(wrongClass.err, HasSubstr("error 20004 (0x800A4E24) source \"KRB_TAVEX\": "
                                          "Object type not supported for this command"));

    const RunResult unregistered = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/unregserver"}, root);
    ASSERT_EQ(unregistered.exitCode, 0) << unregistered.err;
    // The command that succeeded above now fails when the object is created, which shows that
    // /unregserver removed the registration.
    const RunResult notFound =
        RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Demo", "13", "7", "Floor 1/Room 12"}, root);
    EXPECT_EQ(notFound.exitCode, 1);
    EXPECT_THAT(notFound.err, HasSubstr("created KRB_TAVEX.LNSPlugInAPI failed"));
}

TEST(EndToEnd, PlugInShownThenHiddenEndsOnRelease) {
    tavex::test::TempHome home;
    const std::filesystem::path root = home.Root();
    BuildDemoNetwork();
    WriteLanguageTable(root);
    ASSERT_EQ(RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regserver"}, root).exitCode, 0);
    const CommandLogNamed logNamed(root / "commands.log");

    const RunResult shown =
        RunProgram(TAVEX_LNSHOST_PATH,
                   {"--network", "Demo", "--show", "--wait", "0.2", "13", "7", "Floor 1/Room 12"}, root);
    EXPECT_EQ(shown.exitCode, 0) << shown.out << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("set Visible"));
    EXPECT_THAT(shown.out, HasSubstr("hid the plug-in window after 0.2 s"));
    EXPECT_THAT(ReadFile(root / "commands.log"), HasSubstr("EndPlugIn"));
}

// Without TAVEX_COMMAND_LOG a run of the plug-in leaves no command log anywhere.
TEST(EndToEnd, WithoutTheVariableNoCommandLogIsWritten) {
    tavex::test::TempHome home;
    const std::filesystem::path root = home.Root();
    BuildDemoNetwork();
    WriteLanguageTable(root);
    ASSERT_EQ(RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regserver"}, root).exitCode, 0);
    // Also removes a value that the test run itself may have inherited.
    unsetenv("TAVEX_COMMAND_LOG");

    const RunResult shown =
        RunProgram(TAVEX_LNSHOST_PATH,
                   {"--network", "Demo", "--show", "--wait", "0.2", "13", "7", "Floor 1/Room 12"}, root);
    EXPECT_EQ(shown.exitCode, 0) << shown.out << shown.err;
    // Shows that the command was really sent; otherwise the absence of a log below would prove
    // nothing.
    EXPECT_THAT(shown.out, HasSubstr("sent command 13"));
    // Searches the contents of every regular file under the root, since a stray log could have any
    // name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find("ProcessDeviceCommand device="), std::string::npos)
            << entry.path();
    }
}

// A line from the channel, or "" when none came within the time.
std::string ReadChannelLine(int fd, std::string& buffer, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const auto nl = buffer.find('\n'); nl != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd p{fd, POLLIN, 0};
        // A timeout and an interrupted poll both go round again, where the time left decides
        // whether to give up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return "";
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Without a display nobody can close the window: when the host goes without hiding it, the plug-in
// ends by itself instead of running for ever.
TEST(EndToEnd, ShownPlugInWithoutDisplayEndsWhenTheHostGoes) {
    tavex::test::TempHome home;
    WriteLanguageTable(home.Root());
    int sv[2];
    // Close-on-exec keeps the child from inheriting sv[0]. If it held that end itself, it would
    // not see the end of the stream when the test closes its own. The copies made by dup2 for
    // descriptors 0 and 1 do not carry the flag and stay open.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    const auto errFile = home.Root() / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
    posix_spawn_file_actions_adddup2(&actions, sv[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = TAVEX_KRB_TAVEX_PATH, embedding = "-Embedding";
    char* argv[] = {program.data(), embedding.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a plug-in that dies early ends the stream, and
    // ReadChannelLine returns at once instead of waiting out its limit.
    close(sv[1]);

    std::string buffer;
    auto request = [&](const std::string& line) {
        const std::string out = line + "\n";
        EXPECT_EQ(write(sv[0], out.data(), out.size()), static_cast<ssize_t>(out.size()));
        return ReadChannelLine(sv[0], buffer, std::chrono::seconds(30));
    };
    EXPECT_THAT(request(R"({"seq":1,"op":"create","progid":"KRB_TAVEX.LNSPlugInAPI"})"),
                HasSubstr("\"ok\":true"));
    EXPECT_THAT(request(R"({"seq":2,"op":"let","obj":1,"member":"Visible","args":[true]})"),
                HasSubstr("\"ok\":true"));
    close(sv[0]);  // the host is gone, its object never released

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Here ended is still 0 because the time ran out. The kill does not change it, so the check
    // below reports the timeout.
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_NE(ended, 0) << "the plug-in still ran 20 s after the host had gone";
    // An end by signal fails as well: the plug-in has to exit by itself with code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(errFile);
}

TEST(EndToEnd, HostWithoutArgumentsShowsUsage) {
    tavex::test::TempHome home;
    const RunResult result = RunProgram(TAVEX_LNSHOST_PATH, {"13", "7"}, home.Root());
    // Code 2 marks wrong usage, apart from the 1 that a failed command gives.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.err, HasSubstr("usage: lnshost --network NAME"));
}

}  // namespace
}  // namespace tavex::plugin::test
