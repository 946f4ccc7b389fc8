/*
 * Tests whether a download can start, going from the dialog's own data to the live device: file,
 * telegrams, network, commissioning, device state. RunTests stops at the first failing test, and
 * Fail shows the box, logs the abort line and gives the false that is returned.
 * CheckDownloadPreconditions wraps this so that a throwing device call also ends in a box and
 * false. The one change made to the device is the switch from soft offline to online, after a Yes.
 */
#include "service/download/download_preconditions.h"

#include <exception>

#include "language/language_state.h"
#include "platform/lns/lns_error.h"
#include "platform/ui/ui_services.h"

namespace tavex::service::download {
namespace {

// Returns false in every case, so a test can end with "return Fail(...)". The box comes before the
// log line, which therefore appears once the box is answered.
bool Fail(DownloadDialogModel& dialog, const std::string& box, const std::string& log,
          ui::Icon icon = ui::Icon::None) {
    ui::Ui().ShowMessage({box, language::kApplicationTitle, ui::Buttons::Ok, icon});
    dialog.TxtDownloadInfoAdd(log);
    return false;
}

bool AskSwitchOnline(const model::MessageTexts& texts, const std::string& name) {
    ui::MessageBoxRequest box;
    box.text = texts.Text(5310) + name + "' " + texts.Text(5311) + "12)." + "\r\n" + texts.Text(5312);
    box.title = texts.Text(2001) + " '" + name + "' " + texts.Text(5313);
    box.buttons = ui::Buttons::YesNo;
    box.icon = ui::Icon::Question;
    return ui::Ui().ShowMessage(box) == ui::Answer::Yes;
}

bool RunTests(DownloadDialogModel& dialog, DownloadDevice& device, const model::MessageTexts& texts) {
    dialog.TxtDownloadInfoAdd("Prüfe Datei... ");
    // A FileName equal to text 3506 counts as no file, just like an empty one.
    if (dialog.FileName.empty() || dialog.FileName == texts.Text(3506))
        return Fail(dialog, "No file opened. Ending!", "Abbruch beim Prüfen der Datei.");
    dialog.TxtDownloadInfoAdd("geöffnet -> OK\r\n");

    dialog.TxtDownloadInfoAdd("Prüfe Sendedaten... ");
    if (dialog.Image.SendList.empty())
        return Fail(dialog, "Error in send data (no telegrams). Ending!",
                    "Abbruch beim Prüfen der Sendedaten.");
    dialog.TxtDownloadInfoAdd("-> OK.\r\n");

    dialog.TxtDownloadInfoAdd("Prüfe Online-Status... ");
    if (device.SystemState() != kSystemOnline)
        return Fail(dialog, "Network state is not 'Online'. Ending!",
                    "\r\nAbbruch beim Prüfen des Netzwerk-Online-Status (Netzwerk nicht Online).");
    dialog.TxtDownloadInfoAdd("System Online - ");

    if (!device.Commissioned())
        return Fail(dialog, "Device not commissioned. Ending!",
                    "Abbruch beim Prüfen des Device-Online-Status (Device nicht kommissioniert).");
    dialog.TxtDownloadInfoAdd("Device kommissioniert - ");

    // The state is read once, so both branches judge the same value. Soft offline (12) can be
    // repaired by a Yes, configured online (4) passes, and other values, such as configured
    // offline (6), fail.
    const std::int32_t state = device.State();
    if (state == kDeviceSoftOffline) {
        if (!AskSwitchOnline(texts, device.Name())) {
            dialog.TxtDownloadInfoAdd(
                "\r\nStatus des Device ist 'SoftOffline' (12). Der Download kann nicht fortgesetzt werden.");
            return false;
        }
        // When this call throws, the line about the changed state is not logged and the caller's
        // handler reports the failure.
        device.SetState(kDeviceConfiguredOnline);
        dialog.TxtDownloadInfoAdd("Status des Device geändert von 'SoftOffline' (12) auf 'Config.-Online'");
    } else if (state != kDeviceConfiguredOnline) {
        return Fail(dialog, "Device state ist not Configured/Online. Download cannot be continued!",
                    "Abbruch beim Prüfen des Online-Status.", ui::Icon::Critical);
    }
    dialog.TxtDownloadInfoAdd("Device Config.-Online ");
    dialog.TxtDownloadInfoAdd("-> OK.\r\n");
    return true;
}

}  // namespace

bool CheckDownloadPreconditions(DownloadDialogModel& dialog, DownloadDevice& device,
                                const model::MessageTexts& texts) {
    std::string why;
    try {
        return RunTests(dialog, device, texts);
    } catch (const lns::LnsError& e) {
        // LnsError has its own handler because it carries a number besides the description; both
        // go into the box and the log.
        why = std::to_string(static_cast<std::int32_t>(e.Number())) + " / " + e.Description();
    } catch (const std::exception& e) {
        why = e.what();
    }
    return Fail(dialog, "The device could not be checked for the download (" + why + "). Ending!",
                "\r\nAbbruch beim Prüfen des Device (" + why + ").", ui::Icon::Critical);
}

}  // namespace tavex::service::download
