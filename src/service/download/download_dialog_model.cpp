/*
 * Each setter changes the dialog's fields and then calls Notify, so the drawing follows the run
 * step by step; a bar step past the maximum returns before both.
 */
#include "service/download/download_dialog_model.h"

#include <cstdlib>

#include "service/firmware/hex_text.h"

namespace tavex::service::download {

void DownloadDialogModel::TxtDownloadInfoAdd(const std::string& text) {
    LogText += text;
    Notify();
}

void DownloadDialogModel::UpdateProgressBar(std::int16_t step) {
    if (step == 0) {
        ProgressValue = 1;
        ProgressStep = 1;
    } else {
        // From ProgressStep 1, a step of 1 gives the bar 2 and ProgressStep 2. The step's sign
        // does not matter, and the bar stays put at its end.
        const std::int32_t next = ProgressStep + std::abs(static_cast<std::int32_t>(step));
        if (next > ProgressMax) return;
        ProgressValue = next;
        ++ProgressStep;
    }
    Notify();
}

void DownloadDialogModel::UpdateTextBox(std::int32_t runTelegram, DownloadSession& session) {
    if (runTelegram % 20 != 0) return;
    TxtDownloadInfoAdd(session.ProgressDots % 2 == 0 ? "." : "|");
    ++session.ProgressDots;
}

void DownloadDialogModel::SetStepInfo(const std::string& text) {
    StepInfo = text;
    Notify();
}

void DownloadDialogModel::ShowDeviceVersion(int item, const std::string& version) {
    // item indexes two arrays of two without a check, so it must be 0 or 1.
    DeviceVersionText[item] = VersionCaption(version);
    DeviceVersionMarked[item] = version.empty() || version == "00";
    Notify();
}

std::string VersionCaption(const std::string& version) {
    if (version.empty() || version == "00") return "V0.0";
    return "V" + firmware::DottedVersion(version);
}

}  // namespace tavex::service::download
