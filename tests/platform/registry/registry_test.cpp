/*
 * Tests the registry from its text form up to several processes sharing one file. FormatRegFile
 * and ParseRegFile turn a tree of RegKey objects into text and back, and the parser collects
 * problems instead of giving up. Registry keeps one such file per root below the temporary home,
 * notices changes made by others, and refuses to write over a file with problems. Since a write
 * replaces the root's whole file, many tests check that data not being written stays intact.
 * Errors come back in a RegStatus that tests as false and carries a message.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/env/file_env.h"
#include "platform/registry/registry.h"
#include "support/read_file.h"
#include "support/temp_home.h"

namespace tavex::registry {
namespace {

using tavex::test::ReadFile;

// Creates the folder first, because a test may place a file before any registry write has made it.
// Text is written byte for byte.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(RegFile, EveryValueTypeSurvivesTheTextForm) {
    // A list of pairs and not a map, because the order of the values is compared after the round
    // trip. The nasty cases are an embedded NUL, line breaks inside text, binary data without
    // bytes, a type number with no name, and a value name with quotes and a backslash.
    const std::vector<std::pair<std::string, RegValue>> values = {
        {"", RegValue::Text("default")},
        {"plain", RegValue::Text("C:\\Programme\\\"tavex\" Grüße")},
        {"empty", RegValue::Text("")},
        {"nul", RegValue::Text(std::string("AB\0CD", 5))},
        {"lines", RegValue::Text("one\r\ntwo")},
        {"number", RegValue::Number(10)},
        {"max", RegValue::Number(0xFFFFFFFFu)},
        {"expand", RegValue::ExpandText("%SystemRoot%\\x")},
        {"binary", RegValue::Binary({0x01, 0x02, 0xFF})},
        {"nobytes", RegValue::Binary({})},
        {"multi", RegValue::Binary({'a', 0, 'b', 0, 0}, RegType::MultiSz)},
        {"odd type", RegValue::Binary({9}, static_cast<RegType>(0x1234))},
        {"name \"quoted\" \\ x", RegValue::Text("v")},
    };
    RegKey tree;
    RegKey& key = tree.FindOrCreate("SOFTWARE").FindOrCreate("Halvornwerk");
    for (const auto& [name, value] : values) key.SetValue(name, value);
    // Has no values, so just its header line can carry it through the text form.
    tree.FindOrCreate("SOFTWARE").FindOrCreate("Empty Key");
    std::string text = FormatRegFile(tree, Root::LocalMachine);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // text begins with the header.
    EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvornwerk]\n"), std::string::npos);
    // Numbers are written as eight lower-case hex digits, so 10 becomes 0000000a.
    EXPECT_NE(text.find("\"number\"=dword:0000000a\n"), std::string::npos);
    EXPECT_NE(text.find("\"binary\"=hex:01,02,ff\n"), std::string::npos);
    // The value with the empty name is written as @ without quotes.
    EXPECT_NE(text.find("@=\"default\"\n"), std::string::npos);
    // In the file each backslash is doubled and each quote gets a backslash in front; the umlaut
    // bytes pass unchanged.
    EXPECT_NE(text.find("\"plain\"=\"C:\\\\Programme\\\\\\\"tavex\\\" Grüße\"\n"), std::string::npos);

    RegFileParse back = ParseRegFile(text, Root::LocalMachine);
    // front() is evaluated just when the expectation fails, which means that the list has an
    // entry.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    // Found under another case, yet the key still reports the name it was created with.
    const RegKey* k = back.tree.Find("software")->Find("HALVORNWERK");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->name, "Halvornwerk");
    ASSERT_EQ(k->Values().size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(k->Values()[i].first, values[i].first);
        EXPECT_EQ(k->Values()[i].second, values[i].second) << values[i].first;
    }
    EXPECT_TRUE(back.tree.Find("software")->Find("empty key"));
}

TEST(RegFile, ReadsTheWellFormedPartOfADamagedFileAndNamesTheLines) {
    const std::string text =
        "REGEDIT4\n"
        "\"before\"=\"no key yet\"\n"  // 2
        "[HKEY_LOCAL_MACHINE\\A]\n"
        "\"good\"=\"yes\"\r\n"
        "\"bad escape\"=\"x\\n\"\n"    // 5
        "\"open\"=\"no end\n"          // 6
        "\"num\"=dword:123456789\n"    // 7
        "garbage line\n"               // 8
        "[HKEY_CURRENT_USER\\B]\n"     // 9
        "\"lost\"=\"other root\"\n"    // 10 (outside any key)
        "[HKEY_LOCAL_MACHINE\\A\\C\n"  // 11
        "; a comment\n"
        "[HKEY_LOCAL_MACHINE\\A\\D]\n"
        "\"hex\"=hex:01,\\\n"
        "  02,03\n"
        "\"h2\"=hex(2):41,00\n"
        "\"bad hex\"=hex:1g\n";  // 17
    RegFileParse p = ParseRegFile(text, Root::LocalMachine);
    const RegKey* a = p.tree.Find("A");
    ASSERT_TRUE(a);
    // Just "good" is kept. An unknown escape, a missing closing quote and a number with nine
    // digits each drop their own value, not the key.
    ASSERT_EQ(a->Values().size(), 1u);
    EXPECT_EQ(a->FindValue("GOOD")->text, "yes");
    const RegKey* d = a->Find("d");
    // A key after the damaged lines is still read, so one error does not end the parsing.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->FindValue("hex")->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // Bytes 41 and 00 are the letter A and its terminating NUL, which is not part of the text.
    EXPECT_EQ(*d->FindValue("h2"), RegValue::ExpandText("A"));
    // A header without its closing bracket must not create a key.
    EXPECT_FALSE(a->Find("C"));
    std::string all;
    for (const auto& s : p.problems) all += s + "|";
    for (int line : {2, 5, 6, 7, 8, 9, 10, 11, 17})
        EXPECT_NE(all.find("line " + std::to_string(line) + ":"), std::string::npos) << line << " in " << all;
    // Text without the header is a problem, but empty text is not: it is an empty registry.
    EXPECT_FALSE(ParseRegFile("no header\n", Root::LocalMachine).problems.empty());
    EXPECT_TRUE(ParseRegFile("", Root::LocalMachine).problems.empty());
}

class RegistryTest : public ::testing::Test {
  protected:
    // Declared before reg, whose files lie below this home and must not outlive it.
    test::TempHome home;
    Registry reg;
};

TEST_F(RegistryTest, NamesCompareWithoutRegardToCaseAndKeepTheirFirstCase) {
    // The three writes differ in case and in leading or trailing backslashes, but must all meet in
    // one LonWorks key.
    ASSERT_TRUE(
        reg.WriteValue(Root::LocalMachine, "SOFTWARE\\LonWorks", "LonWorks Path", RegValue::Text("/lw")));
    ASSERT_TRUE(
        reg.WriteValue(Root::LocalMachine, "software\\LONWORKS\\", "LONWORKS PATH", RegValue::Text("/lw2")));
    ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, "\\Software\\lonworks\\sub", "", RegValue::Number(1)));
    EXPECT_EQ(reg.ReadValue(Root::LocalMachine, "SOFTWARE\\lonworks", "lonworks path")->text, "/lw2");
    // An empty path means the root itself.
    EXPECT_EQ(reg.SubKeys(Root::LocalMachine, ""), std::vector<std::string>{"SOFTWARE"});
    EXPECT_EQ(reg.SubKeys(Root::LocalMachine, "SOFTWARE"), std::vector<std::string>{"LonWorks"});
    auto values = reg.Values(Root::LocalMachine, "software\\lonworks");
    // The second write replaced the data and neither added a value nor changed the spelling of the
    // first name.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].first, "LonWorks Path");
    // The roots are separate, so the same path under the current user finds nothing.
    EXPECT_FALSE(reg.ReadValue(Root::CurrentUser, "SOFTWARE\\LonWorks", "LonWorks Path"));
    EXPECT_FALSE(reg.ReadValue(Root::LocalMachine, "SOFTWARE\\LonWorks", "missing"));
    EXPECT_FALSE(reg.ReadValue(Root::LocalMachine, "SOFTWARE\\Missing", "LonWorks Path"));
}

TEST_F(RegistryTest, ChangesPersistAndAnotherWritersChangesAreSeen) {
    ASSERT_TRUE(reg.WriteValue(Root::CurrentUser, "A\\B", "x", RegValue::Text("1")));
    EXPECT_TRUE(std::filesystem::exists(home.Root() / "registry" / "HKCU.reg"));
    Registry fresh;
    // A second Registry object shares nothing with the first but the file, so this shows that the
    // value was really written.
    EXPECT_EQ(fresh.ReadValue(Root::CurrentUser, "a\\b", "X")->text, "1");
    // A change by someone else (another process writes the file) is read at the next call.
    WriteFile(home.Root() / "registry" / "HKCU.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"x\"=\"2\"\n");
    EXPECT_EQ(reg.ReadValue(Root::CurrentUser, "A\\B", "x")->text, "2");
    // This object last saw x as 1. It must read the file again before writing, or its old tree
    // would put 1 back over the 2 written above.
    ASSERT_TRUE(fresh.WriteValue(Root::CurrentUser, "A\\B", "y", RegValue::Text("3")));
    EXPECT_EQ(reg.ReadValue(Root::CurrentUser, "A\\B", "x")->text, "2");
    EXPECT_EQ(reg.ReadValue(Root::CurrentUser, "A\\B", "y")->text, "3");
}

TEST_F(RegistryTest, DeletesTreesAndValuesAndReportsWhatIsMissing) {
    // Keep shares the parent R with the tree to be deleted, which shows where the delete stops.
    for (const char* key : {"R\\T\\a", "R\\T\\b\\c\\d", "R\\T\\e", "R\\Keep"})
        ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, key, "v", RegValue::Text(key)));
    EXPECT_TRUE(reg.DeleteTree(Root::LocalMachine, "r\\t"));
    EXPECT_FALSE(reg.KeyExists(Root::LocalMachine, "R\\T"));
    EXPECT_TRUE(reg.KeyExists(Root::LocalMachine, "R\\Keep"));
    // The second attempt finds nothing, and its error has to name the key.
    RegStatus st = reg.DeleteTree(Root::LocalMachine, "R\\T");
    EXPECT_FALSE(st);
    EXPECT_NE(st.error.find("R\\T"), std::string::npos);
    // A whole root cannot be deleted.
    EXPECT_FALSE(reg.DeleteTree(Root::LocalMachine, ""));
    EXPECT_TRUE(reg.DeleteValue(Root::LocalMachine, "R\\Keep", "V"));
    EXPECT_FALSE(reg.DeleteValue(Root::LocalMachine, "R\\Keep", "v"));
    // Removing the last value leaves the empty key in place.
    EXPECT_TRUE(reg.KeyExists(Root::LocalMachine, "R\\Keep"));
}

TEST_F(RegistryTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
    ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, "K", "v", RegValue::Text("old")));
    std::filesystem::path file = home.Root() / "registry" / "HKLM.reg";
    const std::string before = ReadFile(file);

    // The folder cannot be created: a file is where it should be.
    Registry blocked(home.Root() / "plain-file" / "registry");
    // The registry folder would have to lie inside this plain file, so creating it must fail.
    WriteFile(home.Root() / "plain-file", "x");
    RegStatus st = blocked.WriteValue(Root::LocalMachine, "K", "v", RegValue::Text("new"));
    EXPECT_FALSE(st);
    EXPECT_NE(st.error.find("plain-file"), std::string::npos) << st.error;

    // A failure of the registry's own file layer.
    Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    // Uses a root without a file, so the failed rename would have created the file for the first
    // time.
    st = Registry().CreateKey(Root::ClassesRoot, "X");
    // The env is shared by default registries, so the fault has to go before the checks below use
    // them.
    Registry::DefaultEnv()->ClearFaults();
    // The message must give both the file and the system's reason, so that a user can act on it.
    EXPECT_NE(st.error.find(Registry().FilePath(Root::ClassesRoot).string()), std::string::npos) << st.error;
    EXPECT_NE(st.error.find(std::strerror(ENOSPC)), std::string::npos) << st.error;
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(Registry().KeyExists(Root::ClassesRoot, "X"));
    // The failed write has to remove its temporary file as well.
    for (const auto& entry : std::filesystem::directory_iterator(home.Root() / "registry"))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // The same call now succeeds, so the failure left nothing behind that blocks later writes.
    EXPECT_TRUE(Registry().CreateKey(Root::ClassesRoot, "X"));
}

TEST_F(RegistryTest, ADamagedFileIsReadButNotOverwritten) {
    std::filesystem::path file = home.Root() / "registry" / "HKLM.reg";
    // The fourth line opens a quote and never closes it; the lines before it are well formed.
    const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"ok\"=\"1\"\n\"broken\"=\"\n";
    WriteFile(file, damaged);
    EXPECT_EQ(reg.ReadValue(Root::LocalMachine, "A", "ok")->text, "1");
    EXPECT_EQ(reg.Problems(Root::LocalMachine).size(), 1u);
    // Writing the parsed tree back would drop the line that could not be read, so the write is
    // refused and the file keeps its bytes.
    RegStatus st = reg.WriteValue(Root::LocalMachine, "A", "new", RegValue::Text("x"));
    EXPECT_FALSE(st);
    EXPECT_NE(st.error.find("damaged"), std::string::npos);
    EXPECT_NE(st.error.find("line 4"), std::string::npos) << st.error;
    EXPECT_EQ(ReadFile(file), damaged);
}

TEST_F(RegistryTest, SeveralProcessesWritingAtOnceLoseNothing) {
    // Makes 100 writes to one file, each of which reads the file, changes it and replaces it.
    constexpr int kProcesses = 4, kWrites = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Made after the fork, so that each process has its own object and they meet just at
            // the file.
            Registry own;
            bool ok = true;
            // Each process has its own subkey. If two writes overlapped, the later one would
            // replace the file without the other's value, and a count below would fall short of
            // 25. After a first failure no further writes are tried.
            for (int i = 0; i < kWrites; ++i)
                ok = ok &&
                     own.WriteValue(Root::LocalMachine, "Shared\\P" + std::to_string(p),
                                    "v" + std::to_string(i), RegValue::Number(static_cast<std::uint32_t>(i)));
            // Leaves without running destructors or the rest of the test; otherwise a child would
            // remove the home that the others are using.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // All children must have ended before the values are counted.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        EXPECT_EQ(reg.Values(Root::LocalMachine, "Shared\\P" + std::to_string(p)).size(),
                  static_cast<std::size_t>(kWrites));
    // A half-written or mixed file would show up here as a problem.
    EXPECT_TRUE(reg.Problems(Root::LocalMachine).empty());
}

TEST_F(RegistryTest, RefusesNamesThatTheFileCannotHold) {
    // Keys and value names each take part in a single line of the file, so a line break in them is
    // refused, although text data may contain one. A key name of 300 characters is too long.
    EXPECT_FALSE(reg.WriteValue(Root::LocalMachine, "A\nB", "v", RegValue::Text("x")));
    EXPECT_FALSE(reg.WriteValue(Root::LocalMachine, "A", "line\nbreak", RegValue::Text("x")));
    EXPECT_FALSE(reg.WriteValue(Root::LocalMachine, std::string(300, 'k'), "v", RegValue::Text("x")));
    // The names are checked before anything is written, so no file appears.
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "registry" / "HKLM.reg"));
}

}  // namespace
}  // namespace tavex::registry
