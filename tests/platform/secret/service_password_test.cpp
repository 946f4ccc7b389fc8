/*
 * Tests the salted password record and the service password that is stored as such a record in the
 * registry. MakePasswordRecord builds text with the scheme, the iteration count, the salt and the
 * hash, separated by dollar signs, and PasswordMatches checks an entered text against it.
 * StoreServicePassword and IsServicePassword do the same through the application's registry key.
 * The last test sets the password with tavexreg and then searches the files for the plain text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/registry/c_registry.h"
#include "platform/secret/password_record.h"
#include "platform/secret/service_password.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::secret {
namespace {

// The iteration count for the tests, kept low because the hashing time grows with it. It appears
// in the record as 1000.
constexpr int kQuick = 1000;

TEST(PasswordRecord, MatchesOnlyTheExactText) {
    const std::string record = MakePasswordRecord("servicepwd", kQuick);
    EXPECT_EQ(record.find("servicepwd"), std::string::npos);
    EXPECT_TRUE(record.starts_with("pbkdf2-sha256$1000$"));
    EXPECT_NE(MakePasswordRecord("servicepwd", kQuick), record) << "every record has its own salt";
    // The comparison is exact: case, blanks at either end and a missing last letter all count.
    struct Case {
        const char* entered;
        bool matches;
    } cases[] = {{"servicepwd", true},
                 {"Servicepwd", false},
                 {"SERVICEPWD", false},
                 {"servicepwd ", false},
                 {" servicepwd", false},
                 {"servicepw", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PasswordMatches(record, c.entered), c.matches) << '"' << c.entered << '"';
}

TEST(PasswordRecord, AMalformedRecordMatchesNothing) {
    const std::string good = MakePasswordRecord("x", kQuick);
    // A well-formed hash, reused below so that a record is refused for its other parts and not for
    // its hash.
    const std::string hash = good.substr(good.rfind('$') + 1);
    // In turn: no record, no fields, an unknown scheme, a count of zero, a count beyond 32 bits, a
    // salt that is not hex, a short hash, an extra separator, and a hash that lost its last two
    // characters.
    for (const std::string& record :
         {std::string(), std::string("x"), std::string("plain$1000$00$") + hash, "pbkdf2-sha256$0$00$" + hash,
          "pbkdf2-sha256$99999999999$00$" + hash, "pbkdf2-sha256$1000$zz$" + hash,
          std::string("pbkdf2-sha256$1000$00$abc"), good + "$", good.substr(0, good.size() - 2)})
        EXPECT_FALSE(PasswordMatches(record, "x")) << record;
    EXPECT_THROW(MakePasswordRecord("", kQuick), std::runtime_error);
}

TEST(ServicePassword, IsKeptAsAHashInTheRegistry) {
    test::TempHome home;
    // With nothing stored the setting reads as empty, and empty input must not count as equal to
    // it.
    EXPECT_FALSE(IsServicePassword("")) << "no password stored";
    ASSERT_TRUE(StoreServicePassword("servicepwd", kQuick));
    EXPECT_TRUE(IsServicePassword("servicepwd"));
    EXPECT_FALSE(IsServicePassword("servicepwd "));
    EXPECT_TRUE(registry::CRegistry()
                    .MachineSetting(text::kAppRegistryKey, kServicePasswordValue)
                    .starts_with("pbkdf2-sha256$"));
}

#ifdef TAVEXREG
// Runs tavexreg set-service-password with `input` on its standard input; its exit status.
int Provision(const std::string& input) {
    int in[2];
    if (pipe(in) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child reads the pipe as its standard input. It also closes its copy of the write
        // end, without which it would never see the end of the input.
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        char* argv[] = {const_cast<char*>(TAVEXREG), const_cast<char*>("set-service-password"), nullptr};
        execv(argv[0], argv);
        _exit(127);
    }
    close(in[0]);
    if (write(in[1], input.data(), input.size()) < 0) input.size();
    // Closing the write end is what tells the program that the input is complete.
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServicePassword, TavexregProvisionsItWithoutKeepingTheText) {
    test::TempHome home;
    ASSERT_EQ(Provision("Sekret pass\n"), 0);
    EXPECT_TRUE(IsServicePassword("Sekret pass"));
    // The line end from the input is not part of the stored password.
    EXPECT_FALSE(IsServicePassword("Sekret pass\n"));
    // Goes through the whole home, so a temporary or log file with the plain text would be found
    // too.
    for (const auto& file : std::filesystem::recursive_directory_iterator(home.Root())) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("Sekret"), std::string::npos) << file.path();
    }
    // A lone line end and no input at all both give an empty password, which is refused with
    // status 1.
    EXPECT_EQ(Provision("\n"), 1);
    EXPECT_EQ(Provision(""), 1);
    EXPECT_TRUE(IsServicePassword("Sekret pass")) << "a refused provisioning keeps the stored one";
}
#endif

}  // namespace
}  // namespace tavex::secret
