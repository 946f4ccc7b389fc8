#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "service/download/download_ports.h"
#include "service/firmware/firmware_file.h"

namespace tavex::service::download {

// What the firmware download dialog shows, without widgets: the download and the dialog's commands
// write it, the dialog draws it after every change (`Changed`).
struct DownloadDialogModel {
    std::string DeviceName;
    std::string NeuronId;
    // Items 1 and 3 of the device version labels: text and whether drawn as differing (red, bold).
    std::array<std::string, 2> DeviceVersionText;
    std::array<bool, 2> DeviceVersionMarked{};
    std::string FileName;     // lblDateiname(1)
    std::string FileVersion;  // lblTiVersionFile(1)
    std::string StepInfo;     // lblStepInfo
    std::string RunDownData;  // lblRunDownData
    std::string LogText;      // txtDownloadInfo

    int ProgressMin = 0;
    int ProgressMax = 100;
    int ProgressValue = 0;
    bool ProgressVisible = false;
    std::int32_t ProgressStep = 0;

    bool DownloadEnabled = false;
    bool ExitEnabled = true;
    bool SaveLogEnabled = false;
    bool SaveLogVisible = false;
    // While a run is active the dialog's Open and Close commands do nothing.
    bool Running = false;

    firmware::FirmwareImage Image;

    std::function<void()> Changed;

    void Notify() const {
        if (Changed) Changed();
    }
    // Appends to the log box (the box then shows its end).
    void TxtDownloadInfoAdd(const std::string& text);
    // 0: the bar to 1 and ProgressStep to 1. Other values s: ProgressStep + |s| when it does not pass
    // the maximum, and ProgressStep grows by 1.
    void UpdateProgressBar(std::int16_t step);
    // At every 20th telegram (0 included) a "." or "|", alternating over every run of the session.
    void UpdateTextBox(std::int32_t runTelegram, DownloadSession& session);
    void SetStepInfo(const std::string& text);
    // Shows a version ("00" or "" as V0.0, marked) in item 0 (main) or 1 (boot).
    void ShowDeviceVersion(int item, const std::string& version);
};

// The version as the dialog shows it: "V" and the dotted form, "V0.0" for "" and "00".
std::string VersionCaption(const std::string& version);

}  // namespace tavex::service::download
