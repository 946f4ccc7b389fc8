#pragma once
#include "service/device_panel_view.h"
#include "service/service_state.h"

namespace tavex::service {

// The device panel of the window held in `s`, or a view that shows nothing while no window shows one.
DevicePanelView& Panel(const ServiceState& s);

// Marks the base module on the device panel while `state` holds no main firmware.
void MarkMissingMainFirmware(const ServiceState& state);

// Empties the detected-module labels of positions 0 to 3 on button face.
void ClearDetectedModuleLabels(const ServiceState& s);

// Enables and empties the whole detected row, the base module included, on button face: the row
// of a detection that has read nothing yet.
void ClearDetectedRow(const ServiceState& s);

}  // namespace tavex::service
