/*
 * Builds the firmware box from stored versions and decides when service input counts; nothing here
 * talks to the device or shows a window.
 */
#include "service/service_menu.h"

#include "service/firmware/hex_text.h"
#include "service/procedure_guard.h"
#include "service/service_messages.h"
#include "service/service_state.h"

namespace tavex::service {

ui::MessageBoxRequest FirmwareInfoBox(const ServiceState& s, const model::MessageTexts& texts,
                                      const std::string& deviceName) {
    const std::string twice = std::string(kCrLf) + kCrLf;
    ui::MessageBoxRequest box;
    box.title = deviceName + " - " + texts.Text(1055);
    box.buttons = ui::Buttons::Ok;
    // Only "00" leads to the error box; an empty version, as before any reading, takes this
    // branch.
    if (s.MainFirmwareVersion != "00") {
        box.icon = ui::Icon::Information;
        box.text = texts.Text(2001) + " '" + deviceName + "': " + twice + std::string(10, ' ') +
                   texts.Text(3630) + twice + texts.Text(3631) +
                   firmware::DottedVersion(s.MainFirmwareVersion) + twice + texts.Text(3632) +
                   firmware::DottedVersion(s.BootFirmwareVersion) + twice;
    } else {
        // The main version is the fixed text "0.0" here, while the boot version still comes from
        // the state.
        box.icon = ui::Icon::Critical;
        box.text = texts.Text(2001) + " '" + deviceName + "': " + texts.Text(3630) + twice +
                   texts.Text(3631) + "0.0" + twice + texts.Text(3632) +
                   firmware::DottedVersion(s.BootFirmwareVersion) + twice + texts.Text(3633);
    }
    return box;
}

bool ServiceButtonsAct(const ServiceState& s, int deviceStateCode) {
    return deviceStateCode == 4 && !ProcedureGuard::Running(s);
}

bool IsServiceGesture(bool rightButton, bool ctrl, bool shift, bool alt) {
    // Ctrl must be the only modifier: with Shift or Alt held as well, the click does not count.
    return rightButton && ctrl && !shift && !alt;
}

}  // namespace tavex::service
