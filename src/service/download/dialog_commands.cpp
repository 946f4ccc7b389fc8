/*
 * Carries out the download dialog's load, open, save and close commands on DownloadDialogModel,
 * calling Notify after its fields change; questions and messages go through ui::Ui(). Opening a
 * file reads it, builds the send list and checks both, and only then sets DownloadEnabled. Open,
 * save and close do nothing while Running is set.
 */
#include "service/download/dialog_commands.h"

#include <filesystem>

#include "language/language_state.h"
#include "platform/env/file_env.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"
#include "service/firmware/hex_text.h"
#include "text/app_registry_key.h"

namespace tavex::service::download {
namespace {

void Box(const std::string& text, const std::string& title = language::kApplicationTitle) {
    ui::Ui().ShowMessage({text, title, ui::Buttons::Ok, ui::Icon::None});
}

// "Text files (*.txt)|*.txt" as a file-dialog filter: the part before "|".
std::string FilterName(const std::string& text) {
    // Without a "|" find gives npos, and substr then keeps the whole text.
    return text.substr(0, text.find('|'));
}

}  // namespace

void LoadDownloadDialog(DownloadDialogModel& dialog, const model::MessageTexts& texts,
                        const std::string& deviceName, const std::string& neuronId,
                        const std::string& mainVersion, const std::string& bootVersion) {
    dialog.DeviceName = deviceName;
    dialog.NeuronId = neuronId;
    dialog.FileName = texts.Text(3506);
    dialog.FileVersion.clear();
    dialog.SaveLogVisible = false;
    dialog.ShowDeviceVersion(0, mainVersion);
    dialog.ShowDeviceVersion(1, bootVersion);
    dialog.RunDownData.clear();
    dialog.ProgressVisible = false;
    dialog.DownloadEnabled = false;
    dialog.SaveLogEnabled = false;
    dialog.ExitEnabled = true;
    dialog.StepInfo.clear();
    dialog.LogText = "(Download-Fortschritt)\r\n";
    dialog.Notify();
    // Lets waiting events run, so that the window can show the initial state before the caller
    // goes on.
    ui::Ui().PumpEvents();
}

void OpenFirmwareFile(DownloadDialogModel& dialog, const model::MessageTexts& texts) {
    if (dialog.Running) return;
    // The former image goes before the new file is chosen, so a cancelled or refused choice leaves
    // no data of the earlier file behind.
    dialog.Image = firmware::FirmwareImage();
    dialog.FileName.clear();
    dialog.FileVersion.clear();
    dialog.Notify();

    ui::FileDialogRequest request;
    request.title = "Please select Hex-File (.a43) ...";
    request.filter = "Hex-Files (*.a43);;" + FilterName(texts.Text(3527));
    const std::string path = ui::Ui().AskOpenFile(request);
    // After a cancelled choice these stay empty and 0, and the empty image passes through the same
    // checks below as a file that was read.
    std::string chosen;
    int lineErrors = 0;
    if (path.empty()) {
        Box(texts.Text(3759) + "The file dialog was cancelled.");
    } else {
        chosen = path;
        dialog.FileName = path;
        dialog.Notify();
        auto read = firmware::ReadHexFile(path);
        dialog.Image = std::move(read.image);
        lineErrors = read.lineErrors;
        // One box for each file read: an empty line comes before a read error, and the summary
        // with its counts appears only when there is neither.
        if (read.emptyLine > 0)
            Box(texts.Text(3759) + texts.Text(3765) + std::to_string(read.emptyLine));
        else if (read.error)
            Box(texts.Text(3759) + *read.error);
        else
            Box(firmware::ReadSummary(read.linesRead, read.lineErrors));
    }
    // Must precede CheckSendList and ProgressMax, which both work on the list built here.
    firmware::BuildSendList(dialog.Image);
    // A failed line would leave a hole in the flash: such a file is refused before its list is looked at.
    auto check = firmware::CheckFailedLines(lineErrors);
    // Looked at only when the first check passed, so the refusal names a single cause.
    if (check.ok) check = firmware::CheckSendList(dialog.Image);
    if (!check.ok) {
        Box(check.text, check.title);
        Box(texts.Text(3522), texts.Text(3523));
        dialog.DownloadEnabled = false;
        dialog.Notify();
        return;
    }
    const std::string& version = dialog.Image.FileFirmwareVersion;
    dialog.FileName = chosen;
    dialog.FileVersion = "V" + firmware::DottedVersion(version);
    dialog.ProgressVisible = true;
    dialog.ProgressMax = static_cast<int>(dialog.Image.SendList.size());
    dialog.LogText = texts.Text(3524) + "\"" + chosen + "\"" + texts.Text(3525) + " " +
                     firmware::DottedVersion(version) + ") OK." + "\r\n";
    dialog.DownloadEnabled = true;
    dialog.SaveLogVisible = true;
    dialog.SaveLogEnabled = false;
    dialog.Notify();
}

void SaveLogFile(DownloadDialogModel& dialog, const model::MessageTexts& texts) {
    if (dialog.Running) return;
    const std::string title = "KRB_TAVEX - " + dialog.DeviceName;
    ui::FileDialogRequest request;
    request.filter = FilterName(texts.Text(3526)) + ";;" + FilterName(texts.Text(3527));
    request.folder =
        registry::CRegistry().MachineSetting(text::kAppRegistryKey, language::kApplicationPathValue);
    std::string name = ui::Ui().AskSaveFile(request);
    if (name.empty()) return;
    // The test is case-sensitive: "run" becomes "run.txt", and "run.TXT" becomes "run.TXT.txt". As
    // the name can differ from the one picked in the file dialog, the question about overwriting
    // is asked below for the final name.
    if (!name.ends_with(".txt")) name += ".txt";
    // With an error code symlink_status does not throw. A status that cannot be read is not
    // reported as not_found, so the user is asked in that case too.
    std::error_code ec;
    // A link counts as there even when it leads nowhere.
    if (std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found) {
        const auto answer = ui::Ui().ShowMessage({name + texts.Text(3763) + "\r\n" + texts.Text(3764), title,
                                                  ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No});
        // Anything but a clear Yes keeps the existing file, and No is the preset answer.
        if (answer != ui::Answer::Yes) return;
    }
    // After a failed write SaveLogEnabled is left as it was, so the log can be saved under another
    // name.
    if (!env::FileEnv::Default()->ReplaceFile(name, dialog.LogText + "\r\n")) {
        Box(texts.Text(3528), title);
        return;
    }
    dialog.SaveLogEnabled = false;
    dialog.Notify();
}

// False tells the caller that the dialog has to stay open because a download is running. Otherwise
// the send list is emptied, which leaves nothing to send; the other fields of the image are kept.
bool CloseDownloadDialog(DownloadDialogModel& dialog) {
    if (dialog.Running) return false;
    dialog.DownloadEnabled = false;
    dialog.Image.SendList.clear();
    dialog.Notify();
    return true;
}

}  // namespace tavex::service::download
