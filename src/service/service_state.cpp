/*
 * Clears the readings of a device and splits a version text by its length.
 */
#include "service/service_state.h"

namespace tavex::service {

// The unlocked flag, the message objects and the panel are kept, as they do not describe the
// device.
void ServiceState::ForgetDeviceReadings() {
    MainFirmwareVersion.clear();
    BootFirmwareVersion.clear();
    PluggedModules.clear();
    ModuleOrder.clear();
    NewModuleOrder.clear();
}

FirmwareReply TakeFirmwareVersions(std::string_view versions, ServiceState& state) {
    if (versions.empty()) return FirmwareReply::Empty;
    if (versions.size() == 2) {
        state.BootFirmwareVersion = versions;
        state.MainFirmwareVersion = "00";
        return FirmwareReply::BootOnly;
    }
    if (versions.size() == 4) {
        // "1234" gives main "12" and boot "34".
        state.MainFirmwareVersion = versions.substr(0, 2);
        state.BootFirmwareVersion = versions.substr(2, 2);
    } else {
        state.MainFirmwareVersion = state.BootFirmwareVersion = "00";
    }
    return FirmwareReply::Versions;
}

}  // namespace tavex::service
