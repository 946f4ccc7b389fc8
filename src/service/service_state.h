#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/lns.h"

namespace tavex::service {

class DevicePanelView;

// What the service functions keep for the life of the process. Touched only on the user-interface
// thread.
struct ServiceState {
    // Two hexadecimal digits each; "00" as main version: the device has no main firmware.
    std::string MainFirmwareVersion;
    std::string BootFirmwareVersion;
    // Four hexadecimal digits: the module type plugged at physical positions 1 to 4.
    std::string PluggedModules;
    // Four characters: the physical position "0" to "3" serving configured slots 1 to 4; "0123" and
    // "FFFF" both mean as delivered.
    std::string ModuleOrder;
    // The order chosen in the module exchange grid.
    std::string NewModuleOrder;
    // Set once the password prompt accepted the service password.
    bool ServiceUnlocked = false;

    // The platform objects every procedure shares; each procedure's set-up replaces them.
    std::shared_ptr<lns::MsgMonitorPoint> MessagePoint;
    std::shared_ptr<lns::Message> RequestMessage;
    std::shared_ptr<lns::Message> ReplyMessage;

    // Exchanges recorded by a procedure that traces (the firmware download).
    std::string TelegramTrace;

    // How many times a procedure opens a channel again after a stale channel (reply 26h) or an
    // echoed close of a channel that was not opened, before it gives the device up as unreachable.
    int ReopenBound = 8;

    // Set while a service procedure holds its guard; one runs at a time.
    bool ProcedureRunning = false;
    // Set when a host command or the shutdown asked the running procedure to end.
    bool StopRequested = false;

    // The device panel of the main window; unset while no window shows one.
    std::shared_ptr<DevicePanelView> Panel;

    // Forgets the versions, modules and orders read from or chosen for the open device, so that a
    // device opened next shows nothing of it until it has answered itself.
    void ForgetDeviceReadings();
};

// What the data of a firmware-information reply held after its first byte.
enum class FirmwareReply { Empty, BootOnly, Versions };

// Takes the firmware versions from that data into `state`: four digits are the main and the boot
// firmware's, two the boot firmware's alone (main "00": the device runs its boot program), any
// other count gives "00" for both. An empty text leaves both as they were.
FirmwareReply TakeFirmwareVersions(std::string_view versions, ServiceState& state);

}  // namespace tavex::service
