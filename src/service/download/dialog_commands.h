#pragma once
#include <string>

#include "model/message_texts.h"
#include "service/download/download_dialog_model.h"

namespace tavex::service::download {

// The firmware download dialog's commands, without widgets; `texts` are the message texts. None does
// anything while a download runs.

// Open firmware file: lets the user choose a file, reads and checks it, reports the counts, and on
// success shows the file and its version, sizes the bar by the telegram list and enables Start. A
// file with a failed line is refused like one whose telegram list fails its check.
void OpenFirmwareFile(DownloadDialogModel& dialog, const model::MessageTexts& texts);

// Save log file: asks for a name (".txt" added when missing), asks before an existing file is
// replaced, writes the log box text and CR LF through the file layer's replace, so nothing but the
// named file changes. A cancelled dialog or a No does nothing; a failed
// write is reported with the device's name in the title and Save log stays enabled.
void SaveLogFile(DownloadDialogModel& dialog, const model::MessageTexts& texts);

// Close: disables Start and empties the telegram list. False while a download runs (the dialog
// then stays).
bool CloseDownloadDialog(DownloadDialogModel& dialog);

// The dialog as loaded: device name, Neuron ID, the device versions, the file fields and buttons.
void LoadDownloadDialog(DownloadDialogModel& dialog, const model::MessageTexts& texts,
                        const std::string& deviceName, const std::string& neuronId,
                        const std::string& mainVersion, const std::string& bootVersion);

}  // namespace tavex::service::download
