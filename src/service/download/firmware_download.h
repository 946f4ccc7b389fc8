#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "model/message_texts.h"
#include "service/download/download_dialog_model.h"
#include "service/download/download_ports.h"
#include "service/service_state.h"

namespace tavex::service::download {

// Everything one download works with.
struct DownloadContext {
    DownloadDialogModel& dialog;
    DownloadDevice& device;
    MessageExchange& exchange;
    // The versions read from the device and TelegramTrace.
    ServiceState& service;
    // The message texts of the boxes and the log.
    const model::MessageTexts& texts;
    DownloadSession& session;
    DownloadLimits limits{};
    // Local time (start and end times, the log's name).
    std::function<std::tm()> now;
    // Where the log goes; by default DownloadLogFolder().
    std::function<std::filesystem::path()> logFolder;
};

// How a run ended, for the tests and the dialog.
enum class DownloadEnd {
    Completed,
    Preconditions,
    UserCancel,
    OpenFailure,
    SafePositionRequest,
    SafePositionQuery,
    CommunicationError,
    WrongCommand,
    WrongEcho,
    EndRequest,
    RebootReply,
    NewVersions,
    BootProgramOnly,
    CloseReply,
    WrongVersion,  // the device reports another main version than the file's afterwards
    Stopped,       // the program asked the running procedure to stop
    Refused,       // another service procedure runs
};

// Loads the firmware of dialog.Image into the base module: open the channel, read the versions,
// safe position, erase, every telegram, end and reboot, reopen, read the new versions, close. Logs
// every step in the dialog, traces the exchanges and writes the download log at most ends. Waits
// and event pumping go through the UI services.
DownloadEnd RunFirmwareDownload(DownloadContext& context);

// The Start command: disables Start, Close and Save log, runs the download as the one service
// procedure (the window busy, the dialog's Open and Close held off), then enables Close and Save log
// again. Refused while another service procedure runs.
DownloadEnd StartFirmwareDownload(DownloadContext& context);

// The local time of the machine.
std::tm LocalNow();

}  // namespace tavex::service::download
