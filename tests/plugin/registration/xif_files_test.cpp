/*
 * Covers the way from a program ID to a usable interface file: reading the ID out of a XIF file,
 * searching the import folder for a match, converting the match to an XFB file beside it, and
 * asking the user for a file. FindXifForProgramId joins search and conversion, and AskForXifFile
 * joins the dialog and conversion. The fixture's xifImport carries the import folder and the
 * converter's time limit between these calls. The converter is the XIF32BIN program under
 * lonWorks, which some tests delete or make fail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/lns/xfb_format.h"
#include "registration_fixture.h"

namespace tavex::plugin::registration::test {
namespace {

using namespace std::chrono_literals;

class XifFilesTest : public RegistrationTest {};

TEST_F(XifFilesTest, ReadsTheProgramIdLine) {
    const auto dir = home.Root() / "x";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* text;
        const char* id;
    };
    // The ID is taken from the fourth line, or from the fifth when the fourth is blank, and its
    // separators are dropped while the case of the digits stays. Bytes 41:42:43 followed by zeros
    // come back as the text ABC padded with spaces. A name without the XIF extension gives an
    // empty result even though its content is valid.
    const Case cases[] = {
        {"colon.XIF", "a\nb\nc\n9F:FB:72:22:20:86:04:00\n", "9FFB722220860400"},
        {"blank4.xif", "a\nb\nc\n   \n9F.FB.72.23.45.86.04.00\n", "9FFB722345860400"},
        {"lower.xif", "a\nb\nc\n9f:fb:72:22:20:86:04:00\n", "9ffb722220860400"},
        {"text.xif", "a\nb\nc\n41:42:43:00:00:00:00:00\n", "ABC             "},
        {"other.txt", "a\nb\nc\n9F:FB:72:22:20:86:04:00\n", ""},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        EXPECT_EQ(ReadXifProgramId((dir / c.name).string()), c.id) << c.name;
    }
    // In turn: no fourth line, a blank fourth line with nothing after it, an ID of two bytes, and
    // a pair, 4Z, that is no hexadecimal number. These throw, so an empty result stays distinct
    // from a file that cannot be read.
    for (const char* broken :
         {"a\nb\nc\n", "a\nb\nc\n\n", "a\nb\nc\n9F:FB\n", "a\nb\nc\n41:4Z:43:00:00:00:00:00\n"}) {
        std::ofstream(dir / "broken.xif", std::ios::binary) << broken;
        EXPECT_THROW(ReadXifProgramId((dir / "broken.xif").string()), std::runtime_error) << broken;
    }
    EXPECT_THROW(ReadXifProgramId((dir / "missing.xif").string()), std::runtime_error);
}

TEST_F(XifFilesTest, SearchTakesFilesBeforeSubfoldersAndTheExactUpperCaseId) {
    // Given in lower case, yet it finds files written in upper case: the case of the request does
    // not matter, that of the file does. This is why z.XIF, with the same ID in lower case, is
    // passed over.
    const std::string wanted = "9ffb722220860400";
    WriteXif(importDir / "a" / "first.xif", "9FFB722220860400");
    WriteXif(importDir / ".hidden" / "hidden.xif", "9FFB722220860400");
    WriteXif(importDir / "b.xif", "9FFB722345860400");
    std::ofstream(importDir / "z.XIF", std::ios::binary) << "a\nb\nc\n9f:fb:72:22:20:86:04:00\n";
    const std::string folder = importDir.string() + "/";
    EXPECT_EQ(FindXifFile(folder, wanted), folder + "a/first.xif")
        << "lower-case digits in a file never match";

    WriteXif(importDir / "c.xif", "9FFB722220860400");
    EXPECT_EQ(FindXifFile(folder, wanted), folder + "c.xif") << "the folder's own files come first";

    // Now only the copy in .hidden and the lower-case z.XIF still carry the ID.
    std::filesystem::remove_all(importDir / "a");
    std::filesystem::remove(importDir / "c.xif");
    EXPECT_EQ(FindXifFile(folder, wanted), "") << "folders beginning with \".\" are skipped";

    std::ofstream(importDir / "0-short.xif") << "one line\n";
    EXPECT_EQ(FindXifFile(folder, wanted), "") << "a file without a program ID is no match";
}

// Runs `search` in a child process that may take at most ten seconds: its result, or nullopt when
// it did not end in time.
std::optional<std::string> SearchInChild(const std::function<std::string()>& search) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    // The child runs the search under an alarm whose default action kills it, so a search that
    // blocks cannot hold up the whole test run.
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(10);
        std::string result;
        try {
            result = search();
        } catch (const std::exception& e) {
            // An exception must not travel up into the child's copy of the test runner. As text it
            // reaches the parent and shows up in the failed comparison.
            result = std::string("threw: ") + e.what();
        }
        // _exit leaves without running exit handlers or flushing streams copied from the parent. A
        // short write ends with status 1, which the parent turns into nullopt.
        const ssize_t written = ::write(fds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    // Reads until end of file, which comes only because the parent has closed its own write end.
    // Reading before waiting also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by the alarm did not exit normally, so it fails the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

// Folder links that lead back into the folder, a FIFO and files without a program ID lie before the
// wanted file: the search follows no link, waits on nothing, skips what it cannot read and ends on
// the wanted file.
TEST_F(XifFilesTest, TheSearchSkipsLinksFifosAndStrayFilesAndEndsOnTheWantedFile) {
    namespace fs = std::filesystem;
    const std::string folder = importDir.string() + "/";
    const std::string wanted = "9FFB724444060400";
    // Both links point at the import folder itself, so following them would open a/a, a/b, b/a and
    // so on, twice as many paths at each level.
    fs::create_directory_symlink(".", importDir / "a");
    fs::create_directory_symlink(".", importDir / "b");
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here; the
    // searches therefore run in a child.
    ASSERT_EQ(::mkfifo((importDir / "000.XIF").c_str(), 0644), 0);
    std::ofstream(importDir / "001.XIF");
    std::ofstream(importDir / "002.xif") << "one line\n";
    WriteXif(importDir / "z" / "HV444410.XIF", wanted);
    // A folder reached only through a link is not searched.
    WriteXif(home.Root() / "outside" / "linked.XIF", "9FFB722220860400");
    fs::create_directory_symlink(home.Root() / "outside", importDir / "c");

    EXPECT_EQ(SearchInChild([&] { return FindXifFile(folder, wanted); }), folder + "z/HV444410.XIF");
    // This ID exists only behind link c. The empty string means the search ended without a match,
    // whereas nullopt would mean it never ended.
    EXPECT_EQ(SearchInChild([&] { return FindXifFile(folder, "9FFB722220860400"); }), "");
    // The next call runs in the test process with no time limit around it, so the FIFO goes first.
    fs::remove(importDir / "000.XIF");
    fs::remove_all(importDir / "z");
    WriteXif(importDir / "HV444410.XIF", wanted);
    EXPECT_EQ(FindXifForProgramId(xifImport, net, false, wanted), folder + "HV444410.XIF")
        << "an empty 001.XIF before it changes nothing";
    EXPECT_TRUE(fs::exists(importDir / "HV444410.XFB"));
}

TEST_F(XifFilesTest, FoundFileIsConvertedByXif32binAndAPresentXfbStartsNoConverter) {
    const auto xif = WriteXif(importDir / "dev.XIF", "9FFB722220860400");
    // The result is the path of the XIF file, not of the XFB file that the conversion leaves next
    // to it.
    EXPECT_EQ(FindXifForProgramId(xifImport, net, false, "9FFB722220860400"), xif.string());
    EXPECT_EQ(xifImport.LnsImportDir, importDir.string());
    const auto xfb = importDir / "dev.XFB";
    ASSERT_TRUE(std::filesystem::exists(xfb));
    std::ifstream in(xfb, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto content = lns::ParseXfb(bytes);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->programId, "9FFB722220860400");

    // With the converter gone, a present XFB file is all it takes.
    std::filesystem::remove(lonWorks / "bin" / "XIF32BIN");
    std::string path = xif.string();
    EXPECT_EQ(ConvertXifToXfb(xifImport, path), xif.string());
    EXPECT_TRUE(home.Ui().shown.empty());
    std::string missing = (importDir / "none.XIF").string();
    EXPECT_EQ(ConvertXifToXfb(xifImport, missing), missing) << "a path to no file comes back unchanged";
}

TEST_F(XifFilesTest, AFailingOrHangingConverterIsReportedAndStopped) {
    // Long enough for a failing converter to start and end on a busy machine, sanitizers included.
    xifImport.ConverterTimeLimit = 3s;
    struct Case {
        const char* fault;
        const char* reason;
    };
    // The empty reason is found in any text, so the silent case checks only the opening of the
    // message and the missing XFB file.
    const Case cases[] = {
        {"hang", "did not finish within"},
        {"fail", "failed with exit status 1"},
        {"silent", ""},
    };
    for (const Case& c : cases) {
        // The variable outlives the test unless removed, hence the unsetenv after the loop.
        setenv("XIF32BIN_FAULT", c.fault, 1);
        home.Ui().answers.push_back(tavex::ui::Answer::Ok);
        const auto xif = WriteXif(importDir / "dev.XIF", "9FFB722220860400");
        std::string path = xif.string();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ConvertXifToXfb(xifImport, path), "") << c.fault;
        // The path is both input and output: a failed conversion clears it as well as returning an
        // empty string.
        EXPECT_EQ(path, "");
        // The three-second limit plus a wide margin; waiting for a hanging converter to finish
        // would overrun it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        ASSERT_FALSE(home.Ui().shown.empty());
        const tavex::ui::MessageBoxRequest& box = home.Ui().shown.back();
        EXPECT_EQ(box.title, "Cannot export database");
        EXPECT_EQ(box.icon, tavex::ui::Icon::Critical);
        EXPECT_EQ(box.text.rfind("The file " + (importDir / "dev.XFB").string() + " could not be found.", 0),
                  0u);
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_FALSE(std::filesystem::exists(importDir / "dev.XFB"));
    }
    unsetenv("XIF32BIN_FAULT");
    std::filesystem::remove(lonWorks / "bin" / "XIF32BIN");
    std::string path = (importDir / "dev.XIF").string();
    home.Ui().answers.push_back(tavex::ui::Answer::Ok);
    // No XFB file is present here, so the converter is needed, and its absence is reported as a
    // failed start.
    EXPECT_EQ(ConvertXifToXfb(xifImport, path), "");
    EXPECT_NE(home.Ui().shown.back().text.find("could not be started"), std::string::npos);
}

TEST_F(XifFilesTest, TheDialogAcceptsFilesOfTheProgramIdFamilyOnly) {
    // Only the end of the ID may differ: 00 fits 07 but not 08, and a last byte of FF fits 00. A
    // difference further forward, 2345 against 2222, never fits.
    EXPECT_TRUE(XifFitsProgramId("9FFB7222208604FF", "9FFB722220860400"));
    EXPECT_TRUE(XifFitsProgramId("9FFB722220860400", "9FFB722220860407"));
    EXPECT_FALSE(XifFitsProgramId("9FFB722220860400", "9FFB722220860408"));
    EXPECT_FALSE(XifFitsProgramId("9FFB722345860400", "9FFB722220860400"));

    const auto xif = WriteXif(home.Root() / "elsewhere" / "mine.XIF", "9FFB722220860405");
    xifImport.LnsImportDir = importDir.string();
    // One answer for each of the three dialogs below. The second call picks the same file but asks
    // for another family, so the choice is turned down; the third answer is a cancel.
    home.Ui().files = {xif.string(), xif.string(), ""};
    EXPECT_EQ(DlgXIF(languageState, importDir.string(), "9FFB722220860400"), xif.string());
    EXPECT_EQ(DlgXIF(languageState, importDir.string(), "9FFB722345860400"), "");
    EXPECT_EQ(DlgXIF(languageState, importDir.string(), "9FFB722220860400"), "") << "cancel";
    ASSERT_EQ(home.Ui().fileDialogs.size(), 3u);
    EXPECT_EQ(home.Ui().fileDialogs[0].title, "Please locate the XIF file for Program ID:  9FFB722220860400");
    EXPECT_EQ(home.Ui().fileDialogs[0].folder, importDir.string());

    home.Ui().files = {xif.string()};
    std::string chosen;
    AskForXifFile(xifImport, languageState, chosen, "9FFB722220860400");
    EXPECT_EQ(chosen, xif.string());
    // The conversion writes beside the chosen file, even outside the import folder.
    EXPECT_TRUE(std::filesystem::exists(home.Root() / "elsewhere" / "mine.XFB"));
}

}  // namespace
}  // namespace tavex::plugin::registration::test
