/*
 * Checks the parts a download log is made of: its file name, the telegram trace, the times line,
 * the folder chosen for it and the writing itself. Most tests call these functions directly with a
 * temporary home, and one goes through a whole run to see a failed write reported in the log box.
 * The fault test repeats the write with a later file call failing each time until no fault is met.
 * The progress bar, progress marks and version labels of the dialog model are covered at the end.
 */
#include <sys/stat.h>

#include "download_fixture.h"
#include "platform/env/file_env.h"
#include "platform/registry/c_registry.h"
#include "platform/registry/installation_root.h"
#include "service/download/download_log.h"
#include "service/download/telegram_trace.h"

namespace tavex::service::test {
namespace {

TEST(DownloadLogName, NamesTheDeviceTheMinuteAndTheVersion) {
    // The date is written as year, month, day and the time stops at the minute: 10:15:59 gives
    // 1015, without rounding.
    EXPECT_EQ(download::DownloadLogName("04A1B2C3D4E5", At(2024, 3, 7, 10, 15, 59), "12"),
              "04A1B2C3D4E5_240307_1015_V12.log");
    // Dots and slashes in the id each become an underscore, so "../x/y" turns into "___x_y" and
    // the name cannot lead out of the log folder.
    EXPECT_EQ(download::DownloadLogName("../x/y", At(2009, 12, 31, 23, 5, 0), "1A"),
              "___x_y_091231_2305_V1A.log");
}

TEST(TelegramTrace, RunsTheFourTextsTogether) {
    std::string trace;
    download::AppendTrace(trace, "32", "00", "32", "A501");
    // The last argument leaves off the line end, which is why the second entry ends the text
    // without CR LF.
    download::AppendTrace(trace, "39", "A5", "39", "A5", false);
    EXPECT_EQ(trace, "320032A501\r\n39A539A5");
    // Start and end are run together as hhmmss, followed by the duration: 10:15:02 to 10:21:45 is
    // 6 minutes 43 seconds, hence 000643.
    EXPECT_EQ(download::DownloadTimesLine(At(2024, 3, 7, 10, 15, 2), At(2024, 3, 7, 10, 21, 45)),
              "101502102145/000643");
    // Across midnight the dates have to count: 23:59:50 to 00:00:05 on the next day is 15 seconds,
    // although the end's time of day is the smaller one.
    EXPECT_EQ(download::DownloadTimesLine(At(2024, 3, 7, 23, 59, 50), At(2024, 3, 8, 0, 0, 5)),
              "235950000005/000015");
}

TEST(DownloadLog, GoesToAWritableFolderAndReplacesNothing) {
    tavex::test::TempHome home;
    const auto app = home.Root() / "app";
    std::filesystem::create_directories(app);
    ASSERT_TRUE(registry::CRegistry().SetMachineSetting("SOFTWARE\\Halvornwerk\\KRB_TAVEX",
                                                        "Application_Path", app.string()));
    EXPECT_EQ(download::DownloadLogFolder(), app);

    const std::string name = "04A1B2C3D4E5_240307_1015_V12.log";
    const auto first = download::WriteDownloadLog(app, name, "one");
    // The same name again must yield a second file with _2 before the extension, and the first
    // must still read "one".
    const auto second = download::WriteDownloadLog(app, name, "two");
    ASSERT_TRUE(first.written && second.written);
    EXPECT_EQ(first.written->filename(), name);
    EXPECT_EQ(second.written->filename(), "04A1B2C3D4E5_240307_1015_V12_2.log");
    std::ifstream in(*first.written);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "one");

    // A folder that cannot be written: the per-user data folder; a write that fails says why.
    if (::geteuid() != 0) {
        ::chmod(app.c_str(), 0555);
        // The folder is read-only at this point. Permission bits do not hold root back, so the
        // block is skipped for that user; write access is restored at its end.
        EXPECT_EQ(download::DownloadLogFolder(), registry::InstallationRoot() / "LocalAppData" / "KRB_TAVEX");
        const auto failed = download::WriteDownloadLog(app, "other.log", "x");
        EXPECT_FALSE(failed.written);
        EXPECT_NE(failed.error.find("other.log"), std::string::npos);
        ::chmod(app.c_str(), 0755);
    }
    ASSERT_TRUE(
        registry::CRegistry().SetMachineSetting("SOFTWARE\\Halvornwerk\\KRB_TAVEX", "Application_Path", ""));
    // An empty setting must still lead to a folder that exists.
    EXPECT_TRUE(std::filesystem::is_directory(download::DownloadLogFolder()));
    EXPECT_EQ(download::DownloadLogContent("box", "trace"),
              "box\r\n\r\n//KRB_TAVEX//\r\ntrace\r\n//KRB_TAVEX//\r\n");
}

// The log written while the k-th call of the file layer fails (k = 1, 2, ...), into a fresh folder
// and beside a log of the same name: a log said written holds all of it, a failure is said with the
// file's name and leaves no file of its own, and the older log stays as it was.
TEST(DownloadLog, AFaultOfTheFileLayerIsSaidAndLeavesNoPartOfALog) {
    tavex::test::TempHome home;
    const std::string name = "04A1B2C3D4E5_240307_1015_V13.log";
    const std::string content = download::DownloadLogContent(std::string(200000, 'x'), "320032A501");
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "beside a log of that name" : "fresh folder");
        int k = 1;
        for (;; ++k) {
            ASSERT_LT(k, 20) << "the log never got past its fault";
            // Each round gets its own folder, such as logs0-1 or logs1-3, so files from one k
            // cannot be counted in the next.
            const auto folder = home.Root() / ("logs" + std::to_string(taken) + "-" + std::to_string(k));
            std::filesystem::create_directories(folder);
            // The temporary stream is closed at the end of this statement, so "older" is on disk
            // before the log is written beside it.
            if (taken) std::ofstream(folder / name) << "older";
            env::FileEnv files;
            files.AddFault({std::nullopt, k, EIO, false});
            const auto result = download::WriteDownloadLog(folder, name, content, files);
            std::vector<std::filesystem::path> left;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                left.push_back(entry.path());
            if (taken) {
                EXPECT_EQ(read(folder / name), "older");
            }
            if (result.written) {
                // Success is accepted only when k lies beyond the last file call made, so that the
                // planned fault was not met. That round ends the loop.
                EXPECT_EQ(files.FaultsMet(), 0) << "fault at call " << k << " reported as written";
                EXPECT_EQ(result.written->filename(), taken ? "04A1B2C3D4E5_240307_1015_V13_2.log" : name);
                EXPECT_EQ(read(*result.written), content);
                EXPECT_EQ(left.size(), taken ? 2u : 1u);
                break;
            }
            EXPECT_EQ(files.FaultsMet(), 1);
            EXPECT_NE(result.error.find(".log: "), std::string::npos) << result.error;
            EXPECT_EQ(left.size(), taken ? 1u : 0u) << "fault at call " << k;
        }
        // At least three different calls must have failed and been reported first; otherwise the
        // checks above would have proved little.
        EXPECT_GT(k, 3);
    }
}

TEST_F(DownloadTest, AFailedLogWriteIsSaidInTheLogBox) {
    // The folder is not created, so the write fails. The download itself has succeeded by then and
    // still ends as Completed.
    logFolder = home.Root() / "missing";
    EXPECT_EQ(Start(), download::DownloadEnd::Completed);
    EXPECT_NE(dialog.LogText.find("Die Logdatei konnte nicht geschrieben werden: "), std::string::npos);
}

TEST(DownloadDialogModel, ProgressAndDots) {
    download::DownloadDialogModel model;
    model.ProgressMax = 3;
    model.UpdateProgressBar(0);
    EXPECT_EQ(model.ProgressValue, 1);
    model.UpdateProgressBar(1);
    model.UpdateProgressBar(-1);
    // The bar stops at ProgressMax: it stands at 3 here, and the further step below leaves both
    // the value and ProgressStep at 3.
    EXPECT_EQ(model.ProgressValue, 3);
    model.UpdateProgressBar(1);
    EXPECT_EQ(model.ProgressValue, 3);
    EXPECT_EQ(model.ProgressStep, 3);

    // The marks alternate across the runs of one session.
    download::DownloadSession session;
    // A mark is added for 0, 20 and 40 but not for 1 and 19, which gives three marks. The session
    // remembers which one comes next, so the following run goes on with "|".
    for (int n : {0, 1, 19, 20, 40}) model.UpdateTextBox(n, session);
    EXPECT_EQ(model.LogText, ".|.");
    model.UpdateTextBox(0, session);
    EXPECT_EQ(model.LogText, ".|.|");

    model.ShowDeviceVersion(0, "23");
    model.ShowDeviceVersion(1, "00");
    EXPECT_EQ(model.DeviceVersionText[0], "V2.3");
    EXPECT_FALSE(model.DeviceVersionMarked[0]);
    EXPECT_EQ(model.DeviceVersionText[1], "V0.0");
    EXPECT_TRUE(model.DeviceVersionMarked[1]);
}

}  // namespace
}  // namespace tavex::service::test
