#pragma once
#include <QColor>

class fMain;

namespace tavex::mainwindow {

// The colours of the detected-module labels: button face, red and amber.
QColor DetectedLabelColour(int colour);

// Connects the service functions to the window: the device panel they write (detected modules,
// firmware versions, the module-info button), the module detection behind the Refresh button and
// the node panel, and the service menu of the Extras menu.
void InstallServiceFunctions(fMain& window);

// Whether the node panel is to start a module detection: the device is configured online and no
// detection has ended normally yet.
bool ModuleDetectionDue();

}  // namespace tavex::mainwindow
