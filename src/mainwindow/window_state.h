#pragma once
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/window_commands.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_lifecycle.h"
#include "service/download/download_ports.h"

#include <memory>

namespace tavex::mainwindow {

// What one main window keeps for itself: the opened device's path and tree node, its life cycle and
// the steps other parts give it.
struct WindowState {
    MainWindowGlobals Globals;
    WindowLifecycle Lifecycle;
    WindowCommandSteps CommandSteps;
    LanguageSwitchSteps SwitchSteps;
    ServiceWindowSteps ServiceSteps;
    // What the download dialogs of this window remember between runs.
    service::download::DownloadSession DownloadSession;
    // The module detection the window reads the plugged modules with.
    std::unique_ptr<ModuleInfoReader> ModuleInfo;
};

}  // namespace tavex::mainwindow
