// The firmware download dialog on the offscreen platform, with the protocol-speaking module.
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <sstream>

#include "service/download/download_fixture.h"
#include "service/download_dialog/dlg_download.h"
#include "widgets/marking.h"

namespace tavex::service::test {
namespace {

// Puts the real dialog on top of the download fixture: its buttons and menu actions are triggered
// in code, its file dialogs and message boxes are answered from the queues in home.Ui(). A queue
// has to be filled before the click that uses it, because the click returns only when the dialog
// has finished its work.
class DialogTest : public DownloadTest {
  protected:
    void SetUp() override {
        // The base has to be set up first, and the versions have to be in place before the dialog
        // is built, since the tests read them from its labels without another update.
        DownloadTest::SetUp();
        versions.MainFirmwareVersion = "23";
        versions.BootFirmwareVersion = "";
        window = std::make_unique<download_dialog::dlgDownload>(device, module, versions, language, session);
        window->logFolder = [this] { return logFolder; };
        window->clock = [] { return At(2024, 3, 7, 10, 15, 2); };
        // The module gets the address of the window's own model, so a test that replaced the
        // window would have to set this again.
        module.dialog = &window->Model();
        demoFile = std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43";
    }
    // Leaves the window with a checked file and Start enabled. The single Ok is for the box with
    // the line counts; with a file that fails its check more boxes follow and one answer isn't
    // enough.
    void OpenDemoFile() {
        home.Ui().files = {demoFile.string()};
        home.Ui().answers = {ui::Answer::Ok};
        window->mnuHexFileOpen->trigger();
    }
    // Line ends come back as plain \n here, while Model().LogText keeps \r\n, so the two can't be
    // compared directly.
    std::string LogBox() const { return window->txtDownloadInfo->toPlainText().toStdString(); }

    std::unique_ptr<download_dialog::dlgDownload> window;
    std::filesystem::path demoFile;
};

TEST_F(DialogTest, LoadsWithTheDeviceAndItsVersions) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Corridor - Firmware download");
    EXPECT_EQ(window->lblDevice[1]->text().toStdString(), "Corridor");
    EXPECT_EQ(window->lblNeuronID[1]->text().toStdString(), "04A1B2C3D4E5");
    // The stored version is two digits without a dot: 23 is shown as V2.3, and after the download
    // of the demo file 13 is shown as V1.3.
    EXPECT_EQ(window->lblTiVersionDevice[1]->text().toStdString(), "V2.3");
    EXPECT_FALSE(widgets::IsMarkedChanged(window->lblTiVersionDevice[1]));
    EXPECT_EQ(window->lblTiVersionDevice[3]->text().toStdString(), "V0.0");
    EXPECT_TRUE(widgets::IsMarkedChanged(window->lblTiVersionDevice[3]));
    EXPECT_EQ(window->lblDateiname[1]->text().toStdString(), "(Please select file)");
    EXPECT_FALSE(window->cmdDownload->isEnabled());
    // The window is never shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_TRUE(window->cmdSaveLog->isHidden());
    EXPECT_TRUE(window->pbDownloadProgress->isHidden());
    EXPECT_EQ(LogBox(), "(Download-Fortschritt)\n");
}

TEST_F(DialogTest, OpensAndChecksAFirmwareFile) {
    OpenDemoFile();
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].text, "Read: 23 / Errors: 0 / OK: 23");
    EXPECT_EQ(home.Ui().fileDialogs.at(0).title, "Please select Hex-File (.a43) ...");
    EXPECT_EQ(window->lblTiVersionFile[1]->text().toStdString(), "V1.3");
    EXPECT_EQ(window->lblDateiname[1]->text().toStdString(), demoFile.string());
    // The bar gets its range when the file is opened, before Start. The 39 steps are more than the
    // 34 exchanges with code 0x22 that the download of this same file counts below.
    EXPECT_EQ(window->pbDownloadProgress->maximum(), 39);
    EXPECT_FALSE(window->pbDownloadProgress->isHidden());
    EXPECT_EQ(LogBox(), "File\"" + demoFile.string() + "\"opened (version  1.3) OK.\n");
    EXPECT_TRUE(window->cmdDownload->isEnabled());
    EXPECT_FALSE(window->cmdSaveLog->isHidden());
    EXPECT_FALSE(window->cmdSaveLog->isEnabled());
}

// A file in which a line failed its check is never offered for download: the failed lines are said,
// then the dialog's refusal, and Start stays off.
TEST_F(DialogTest, AFileWithAFailedLineKeepsStartOff) {
    std::vector<std::string> lines;
    {
        std::istringstream in(tavex::test::FirmwareText(64, "13"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    std::string brokenChecksum = lines[1];
    // The last character is swapped for another valid hex digit, so the line fails on its checksum
    // alone and not on an unreadable digit.
    brokenChecksum.back() = brokenChecksum.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> boxes;
    };
    auto join = [](std::vector<std::string> all) {
        std::string text;
        for (const auto& line : all) text += line + "\r\n";
        return text;
    };
    auto with = [&](std::size_t at, const std::string& line) {
        auto changed = lines;
        changed[at] = line;
        return changed;
    };
    const std::string refusal = "One or more telegrams from Hex file are invalid. Process stopped!";
    const Case cases[] = {
        {"one wrong checksum",
         join(with(1, brokenChecksum)),
         {"Read: 11 / Errors: 1 / OK: 10",
          "1 line of the Hex file failed its check. Download cannot be continued!", refusal}},
        {"two failed lines",
         join([&] {
             auto changed = with(1, brokenChecksum);
             // In a record the colon, two digits of length, four of address and two of type fill
             // positions 0 to 8. Position 9 begins the first data byte, so 11 is the first digit
             // of the second.
             changed[3].replace(11, 1, "G");  // a data digit that is no hex digit
             return changed;
         }()),
         {"Read: 11 / Errors: 2 / OK: 9",
          "2 lines of the Hex file failed their check. Download cannot be continued!", refusal}},
        {"an empty line before the end record",
         join(with(lines.size() - 1, "")) + lines.back() + "\r\n",
         {"Error (int): empty line before the end of the file, line 11",
          "1 line of the Hex file failed its check. Download cannot be continued!", refusal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home.Root() / "broken.a43";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        home.Ui().shown.clear();
        home.Ui().files = {file.string()};
        home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok};
        window->mnuHexFileOpen->trigger();
        std::vector<std::string> shown;
        for (const auto& box : home.Ui().shown) shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(home.Ui().shown.back().title, "Download cannot be continued");
        EXPECT_FALSE(window->cmdDownload->isEnabled());
        EXPECT_EQ(window->lblTiVersionFile[1]->text().toStdString(), "");
    }
    // The same file mended is offered again, also with an empty line after its end record.
    const auto file = home.Root() / "mended.a43";
    std::ofstream(file, std::ios::binary) << join(lines) + "\r\n";
    home.Ui().files = {file.string()};
    home.Ui().answers = {ui::Answer::Ok};
    window->mnuHexFileOpen->trigger();
    EXPECT_TRUE(window->cmdDownload->isEnabled());
}

TEST_F(DialogTest, ACancelledOpenGivesThreeMessagesAndNoStart) {
    // No file is queued, so the open dialog comes back without one. The same refusal that a bad
    // file gets still follows, which is why three boxes need an answer.
    home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok};
    window->mnuHexFileOpen->trigger();
    ASSERT_EQ(home.Ui().shown.size(), 3u);
    EXPECT_EQ(home.Ui().shown[0].text.rfind("Error (int): ", 0), 0u);
    EXPECT_EQ(home.Ui().shown[1].text, "No send data. Download cannot be continued!");
    EXPECT_EQ(home.Ui().shown[2].text, "One or more telegrams from Hex file are invalid. Process stopped!");
    EXPECT_EQ(home.Ui().shown[2].title, "Download cannot be continued");
    EXPECT_FALSE(window->cmdDownload->isEnabled());
}

TEST_F(DialogTest, DownloadRunsWithOpenAndCloseHeldOff) {
    OpenDemoFile();
    bool checked = false;
    // The module calls this hook during the run, which is when the held-off controls can be
    // observed, as click() returns after the end. Returning nothing leaves the exchange to the
    // module's normal reply. The checked flag limits the test to the first 0x22 exchange.
    module.fault = [&](const Exchange& e, std::size_t) -> std::optional<Reply> {
        if (e.code == 0x22 && !checked) {
            checked = true;
            EXPECT_FALSE(window->mnuHexFileOpen->isEnabled());
            EXPECT_FALSE(window->mnuFileClose->isEnabled());
            EXPECT_FALSE(window->cmdExit->isEnabled());
            EXPECT_FALSE(window->cmdDownload->isEnabled());
            EXPECT_FALSE(window->cmdSaveLog->isEnabled());
            // A click on the disabled button would do nothing, so the handler is called directly.
            // Neither this nor the disabled Open action may empty the telegram list while it is
            // being sent.
            window->cmdExit_Click();  // the shutdown's call waits for the end of the run
            window->mnuHexFileOpen->trigger();
            EXPECT_FALSE(window->Model().Image.SendList.empty());
            EXPECT_GE(home.Ui().busyDepth, 1);
        }
        return std::nullopt;
    };
    window->cmdDownload->click();
    // Without this the test could pass with the hook's expectations never run.
    EXPECT_TRUE(checked);
    // The dialog works on the fixture's own versions object, so the 23 from SetUp is now 13 here
    // as well as in the label.
    EXPECT_EQ(versions.MainFirmwareVersion, "13");
    EXPECT_EQ(window->lblTiVersionDevice[1]->text().toStdString(), "V1.3");
    EXPECT_NE(LogBox().find("auf Version  V1.3 abgeschlossen."), std::string::npos);
    EXPECT_TRUE(window->cmdExit->isEnabled());
    EXPECT_TRUE(window->cmdSaveLog->isEnabled());
    EXPECT_FALSE(window->cmdDownload->isEnabled());
    EXPECT_EQ(Logs().size(), 1u);
    EXPECT_EQ(module.Count(0x22), 34);
}

TEST_F(DialogTest, SavesTheLogAndAsksBeforeReplacing) {
    OpenDemoFile();
    window->Model().SaveLogEnabled = true;
    const auto folder = home.Root() / "saved";
    std::filesystem::create_directories(folder);
    auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* name;
        std::string chosen;  // "" cancels
        std::deque<ui::Answer> answers;
        std::string written;  // the file that must hold the log afterwards, "" none
        bool saveLogEnabledAfter;
    };
    std::ofstream(folder / "old.txt") << "keep";
    // The ending .txt is added unless the name already ends in exactly that: log becomes log.txt,
    // log.TXT becomes log.TXT.txt, old.txt stays. The question about replacing concerns the
    // completed name, so old meets the existing old.txt. The folder missing is never created,
    // which makes the last save fail.
    const Case cases[] = {
        {"cancel", "", {}, "", true},
        {"name without extension", (folder / "log").string(), {}, (folder / "log.txt").string(), false},
        {"upper-case extension", (folder / "log.TXT").string(), {}, (folder / "log.TXT.txt").string(), false},
        {"existing, No", (folder / "old").string(), {ui::Answer::No}, "", true},
        {"existing, Yes",
         (folder / "old.txt").string(),
         {ui::Answer::Yes},
         (folder / "old.txt").string(),
         false},
        {"unwritable", (home.Root() / "missing" / "x").string(), {ui::Answer::Ok}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful save switches the button off, so each row switches it on again. Notify has
        // to follow, because it carries the flag to the button, and a click on a disabled button
        // does nothing.
        window->Model().SaveLogEnabled = true;
        window->Model().Notify();
        home.Ui().shown.clear();
        home.Ui().files = {c.chosen};
        home.Ui().answers = c.answers;
        window->cmdSaveLog->click();
        EXPECT_TRUE(home.Ui().answers.empty());
        EXPECT_EQ(window->cmdSaveLog->isEnabled(), c.saveLogEnabledAfter);
        if (!c.written.empty()) {
            EXPECT_EQ(read(c.written), window->Model().LogText + "\r\n");
        }
        if (std::string(c.name) == "unwritable") {
            ASSERT_EQ(home.Ui().shown.size(), 1u);
            EXPECT_EQ(home.Ui().shown[0].text, "Error saving log file");
            EXPECT_EQ(home.Ui().shown[0].title, "KRB_TAVEX - Corridor");
        }
        if (std::string(c.name) == "cancel") {
            EXPECT_TRUE(home.Ui().shown.empty());
        }
    }
    EXPECT_EQ(read(folder / "old.txt"), window->Model().LogText + "\r\n");
}

// The save replaces the one file the user named and nothing beside it: a file or a link with the
// name of a temporary file is left as it is, and so is the link's target.
TEST_F(DialogTest, SavingTheLogTouchesNothingBesideTheChosenFile) {
    OpenDemoFile();
    const auto folder = home.Root() / "saved";
    std::filesystem::create_directories(folder);
    auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::ofstream(folder / "plain.txt.tmp") << "someone's notes";
    std::ofstream(home.Root() / "target") << "elsewhere";
    // A save that wrote through this name would follow the link and overwrite target outside the
    // folder.
    std::filesystem::create_symlink(home.Root() / "target", folder / "linked.txt.tmp");
    for (const char* name : {"plain", "linked"}) {
        SCOPED_TRACE(name);
        window->Model().SaveLogEnabled = true;
        window->Model().Notify();
        home.Ui().shown.clear();
        home.Ui().files = {(folder / name).string()};
        window->cmdSaveLog->click();
        EXPECT_TRUE(home.Ui().shown.empty());
        EXPECT_EQ(read(folder / (std::string(name) + ".txt")), window->Model().LogText + "\r\n");
        EXPECT_FALSE(window->cmdSaveLog->isEnabled());
    }
    EXPECT_EQ(read(folder / "plain.txt.tmp"), "someone's notes");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked.txt.tmp"));
    EXPECT_EQ(read(home.Root() / "target"), "elsewhere");
    // Nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    // The four are plain.txt, linked.txt and the two .tmp entries from the start. The link counts
    // as one entry, and its target lies outside the folder.
    EXPECT_EQ(files, 4);
}

// The save button keeps its longer German caption whole and stands inside the dialog, with the
// margin the Close button above it keeps.
TEST_F(DialogTest, TheSaveLogButtonStandsInsideTheDialog) {
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        const auto& row = tavex::test::LibraryTexts().at(3512);
        // The caption has to be in the table before the dialog is built, so each language gets a
        // dialog of its own in place of the fixture's window.
        language.UiText[3512] = german ? row.german : row.english;
        download_dialog::dlgDownload dialog(device, module, versions, language, session);
        QPushButton* save = dialog.cmdSaveLog;
        // Both rectangles are brought into the dialog's coordinates, which is needed because a
        // widget's own position counts from its parent.
        const QRect place(save->mapTo(&dialog, QPoint(0, 0)), save->size());
        const QRect exit(dialog.cmdExit->mapTo(&dialog, QPoint(0, 0)), dialog.cmdExit->size());
        EXPECT_TRUE(dialog.rect().contains(place));
        EXPECT_LE(place.right(), exit.right());
        EXPECT_LE(save->sizeHint().width(), save->width()) << save->text().toStdString();
    }
}

// What the dialog asks and reports on its own is in the session's language.
TEST_F(DialogTest, TheFilesAndTheLogsMessagesSpeakTheSessionsLanguage) {
    std::string text = tavex::test::FirmwareText(64, "13", "\r\n");
    text.insert(text.rfind(":00000001FF"), "\r\n");
    const auto file = home.Root() / "gap.a43";
    std::ofstream(file, std::ios::binary) << text;
    const auto folder = home.Root() / "saved";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "old.txt") << "keep";
    const std::string old = (folder / "old.txt").string();
    struct Case {
        bool german;
        std::string emptyLine;
        std::string replace;
    };
    const Case cases[] = {
        {false, "Error (int): empty line before the end of the file, line 11",
         old + " already exists.\r\nDo you want to replace it?"},
        {true, "Fehler (int): leere Zeile vor dem Ende der Datei, Zeile 11",
         old + " ist bereits vorhanden.\r\nMöchten Sie die Datei ersetzen?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        // The same window is used for both languages, so this shows that messages take their text
        // when they are shown and not when the dialog is built.
        if (c.german)
            UseGermanTexts();
        else
            UseEnglishTexts();
        home.Ui().shown.clear();
        home.Ui().files = {file.string()};
        home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok};
        window->mnuHexFileOpen->trigger();
        ASSERT_EQ(home.Ui().shown.size(), 3u);
        EXPECT_EQ(home.Ui().shown[0].text, c.emptyLine);
        EXPECT_FALSE(window->cmdDownload->isEnabled());

        home.Ui().shown.clear();
        window->Model().SaveLogEnabled = true;
        window->Model().Notify();
        home.Ui().files = {old};
        // No leaves old.txt in place, so the second language meets an existing file again.
        home.Ui().answers = {ui::Answer::No};
        window->cmdSaveLog->click();
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        EXPECT_EQ(home.Ui().shown[0].text, c.replace);
        EXPECT_EQ(home.Ui().shown[0].buttons, ui::Buttons::YesNo);
    }
}

// The step the download is at stays readable beside the save button, in either language: the
// longest step caption fits its label and no button lies over it.
TEST_F(DialogTest, TheStepCaptionIsNotCoveredByTheSaveButton) {
    const std::string longest = "21h 00 - Aktoren: SafePos einnehmen (req)...";
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        if (german)
            UseGermanTexts();
        else
            UseEnglishTexts();
        download_dialog::dlgDownload dialog(device, module, versions, language, session);
        dialog.Model().SaveLogVisible = true;
        dialog.Model().SetStepInfo(longest);
        // The sizes are read after show(), because Qt settles the layout of a window when it is
        // shown.
        dialog.show();
        QLabel* step = dialog.lblStepInfo;
        const QRect caption(step->mapTo(&dialog, QPoint(0, 0)), step->size());
        for (QWidget* other :
             std::initializer_list<QWidget*>{dialog.cmdSaveLog, dialog.lblDownloadInfo,
                                             dialog.pbDownloadProgress, dialog.txtDownloadInfo}) {
            const QRect place(other->mapTo(&dialog, QPoint(0, 0)), other->size());
            EXPECT_FALSE(caption.intersects(place)) << other->objectName().toStdString();
        }
        EXPECT_TRUE(dialog.rect().contains(caption));
        // A wrapping label needs the height of all its lines at its present width; one that
        // doesn't wrap needs a single line's height, and then its width is checked as well.
        const int needed =
            step->wordWrap() ? step->heightForWidth(step->width()) : step->fontMetrics().height();
        EXPECT_LE(needed, step->height());
        if (!step->wordWrap()) {
            EXPECT_LE(step->fontMetrics().horizontalAdvance(step->text()), step->width());
        }
        if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
            dialog.grab().save(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/download-step-" +
                               (german ? "de" : "en") + ".png");
    }
}

TEST_F(DialogTest, CloseEmptiesTheTelegramListAndTellsTheWindow) {
    OpenDemoFile();
    bool closed = false;
    window->onClosed = [&] { closed = true; };
    // Shown first, since a window that was never shown is not visible either and the check after
    // the click would prove nothing.
    window->show();
    window->cmdExit->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Model().Image.SendList.empty());
    EXPECT_FALSE(window->cmdDownload->isEnabled());
}

}  // namespace
}  // namespace tavex::service::test
