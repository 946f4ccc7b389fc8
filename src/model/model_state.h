#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/change_count.h"
#include "model/device_model.h"
#include "model/value_tables.h"

namespace tavex::model {

// The reload progress window as the load fills it: the two name labels and the steps taken.
struct ReloadProgressState {
    bool Open = false;
    int Maximum = 0;
    // lblReloadName(0): the LonMark object being read; lblReloadName(1): the property being read.
    std::array<std::string, 2> ReloadName;
    // The texts before the line, the object name and the property name, taken when it opened.
    std::array<std::string, 3> Labels;
};

// The device context: the opened device's model, its value-table pairs, the one selection
// (CurrentModule, CurrentBlock, CurrentBlockKind) and the change count. Every routine of the model
// takes it by reference. Touched only on the user-interface thread.
struct ModelState {
    DeviceRecord Device;
    ValueTables Pairs;

    std::int32_t CurrentModule = 0;
    std::int32_t CurrentBlock = 0;
    std::int32_t CurrentBlockKind = 0;
    std::int32_t WeatherModule = 0;
    bool WeatherBlockPresent = false;
    std::string ModuleDigits;
    bool NoSceneBlock = false;
    bool NoOccupancyBlock = false;
    bool SixSwitchBlocks = false;
    std::int32_t ReloadProgressCount = 0;
    std::int32_t LonMarkObjectCount = 0;
    ReloadProgressState ReloadProgress;
    std::shared_ptr<lns::AppDevice> CurrentAppDevice;
    std::string DeviceTemplatePrefix;
    std::string DeviceStateText = "?";
    // Set when the network is opened, from the object server's version.
    bool UseDataPoints = false;
    // Shown through CountView.
    std::int32_t ChangeCount = 0;
    // Where the count is shown; set by whoever owns both this context and the view (the window's
    // save view). nullptr: the count is shown nowhere.
    std::shared_ptr<ChangeCountView> CountView;

    std::vector<ModuleRecord>& Modules() { return Device.Modules; }
};

}  // namespace tavex::model
