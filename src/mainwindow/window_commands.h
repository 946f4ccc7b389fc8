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

// The save command (menu, Ctrl+S, toolbar): SaveDeviceModel at once, its report of refused values
// included, as a command of the window (WindowProcedure). Refused (nothing done) while busy or while
// another command of the window is under way.
save::SaveSummary SaveCommand(fMain& window);

// The save as a step of a command already under way (the "save now?" question answered Yes).
// Refused only while a save, a load or a procedure holds the window busy.
save::SaveSummary SaveWithinCommand(fMain& window);

// The read command (menu, Ctrl+R, toolbar): asks first; on Yes reloads the device, clicks the
// remembered tree node again and clears the invalid-input lock. A failed reload is reported.
void ReadCommand(fMain& window);

// Item `index` of the Extras menu: 0 shows the service dialog with the item disabled meanwhile, as a
// command of the window (WindowProcedure) that lasts until the menu and its dialogs are closed; any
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
