#pragma once
#include "service/device_panel_view.h"

namespace tavex::service {

// The device panel of the window, or a view that shows nothing while no window shows one.
DevicePanelView& Panel();

// Empties the detected-module labels of positions 0 to 3 on button face.
void ClearDetectedModuleLabels();

}  // namespace tavex::service
