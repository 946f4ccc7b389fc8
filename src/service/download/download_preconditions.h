#pragma once
#include "model/message_texts.h"
#include "service/download/download_dialog_model.h"
#include "service/download/download_ports.h"

namespace tavex::service::download {

// Whether a download may start: a file is open, the send list holds telegrams, the device's system
// is online, the device is commissioned and configured online (a soft-offline device is switched
// online when the user agrees). Each test is announced in the log box; a failing one shows its box
// and an abort line. A failing platform call gives false with a box that says so. `texts` are the
// message texts.
bool CheckDownloadPreconditions(DownloadDialogModel& dialog, DownloadDevice& device,
                                const model::MessageTexts& texts);

}  // namespace tavex::service::download
