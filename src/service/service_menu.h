#pragma once
#include <string>

#include "model/message_texts.h"
#include "platform/ui/ui_services.h"
#include "service/service_state.h"

namespace tavex::service {

// The firmware information box of the service menu, from the versions last read: an information box
// with both versions, or, while the device has no main firmware ("00"), an error box that asks for a
// download.
ui::MessageBoxRequest FirmwareInfoBox(const ServiceState& s, const model::MessageTexts& texts,
                                      const std::string& deviceName);

// Whether the service menu's module exchange and download buttons act: the device was found
// configured online and no service procedure runs.
bool ServiceButtonsAct(const ServiceState& s, int deviceStateCode);

// The hidden gesture on the base module's picture: the right mouse button with Ctrl alone.
bool IsServiceGesture(bool rightButton, bool ctrl, bool shift, bool alt);

// The user name the password prompt shows.
inline constexpr const char* kServiceUserName = "Halvornwerk";

}  // namespace tavex::service
