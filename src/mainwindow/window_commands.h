#pragma once
#include <functional>

#include "save/save_device_model.h"

class fMain;

namespace tavex::mainwindow {

// Steps of the commands that belong to other parts, one set per window; unset ones are skipped.
struct WindowCommandSteps {
    // The modal service dialog frmSpecialFunctions.
    std::function<void(fMain&)> ShowServiceDialog;
};

// The save command (menu, Ctrl+S, toolbar): SaveDeviceModel at once. Refused (nothing done) while
// busy.
save::SaveSummary SaveCommand(fMain& window);

// The read command (menu, Ctrl+R, toolbar): asks first; on Yes reloads the device, clicks the
// remembered tree node again and clears the invalid-input lock. A failed reload is reported.
void ReadCommand(fMain& window);

// Item `index` of the Extras menu: 0 shows the service dialog with the item disabled meanwhile; any
// other index does nothing.
void ServiceMenuCommand(fMain& window, int index);

// The module-info button of the device panel.
void ModuleInfoCommand(fMain& window);

// The object server's notification: repaints the active window, when there is one.
void RepaintActiveForm();

// Connects the window's save, read and exit commands, the Extras items, the module-info button, the
// close of the window, the invalid-input lock, the change counter and the save's view. Once per
// window, after its load.
void InstallWindowCommands(fMain& window);

}  // namespace tavex::mainwindow
