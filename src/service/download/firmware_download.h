#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "service/download/download_dialog_model.h"
#include "service/download/download_ports.h"

namespace tavex::service {

// Everything one download works with.
struct DownloadContext {
    DownloadDialogModel& dialog;
    DownloadDevice& device;
    MessageExchange& exchange;
    ServiceVersions& versions;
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
};

// Loads the firmware of dialog.Image into the base module: open the channel, read the versions,
// safe position, erase, every telegram, end and reboot, reopen, read the new versions, close. Logs
// every step in the dialog, traces the exchanges and writes the download log at most ends. Waits
// and event pumping go through the UI services.
DownloadEnd RunFirmwareDownload(DownloadContext& context);

// The Start command: disables Start, Close and Save log, runs the download with the window busy and
// the dialog's Open and Close held off, then enables Close and Save log again.
DownloadEnd StartFirmwareDownload(DownloadContext& context);

// The local time of the machine.
std::tm LocalNow();

}  // namespace tavex::service
