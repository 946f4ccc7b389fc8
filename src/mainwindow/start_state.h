#pragma once

class QWidget;

namespace tavex::mainwindow {

// The start state of the panels' design and diagnostic controls: hidden, disabled or preset, found
// by name below root (controls that do not exist are skipped). Both run at the window's load.
void HideDebugControls(QWidget* root);
// The controls of the device panel that show nothing before a module detection: the frame of
// hardware-detected modules and the module text boxes. Also run when no device is open any more.
void HideModuleInfoControls(QWidget* root);

}  // namespace tavex::mainwindow
