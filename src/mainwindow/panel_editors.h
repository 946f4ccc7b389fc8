#pragma once
// The window's side of the panel registry (editors/fields/panel_registry.h): routines written for
// fMain, run with the window as the panels' host.
#include <QString>
#include <functional>

#include "editing/panel_registry.h"

class fMain;

namespace tavex::mainwindow {

using PanelBuilder = std::function<void(fMain&)>;
using PanelShowRoutine = std::function<void(fMain& window, int module, int block)>;

void RegisterPanelBuilder(PanelBuilder builder);
void RegisterPanelEditor(const QString& kind, PanelShowRoutine show);

// Runs every registered builder on the window.
void BuildRegisteredPanels(fMain& window);
// Runs the show routine of a node kind, when it has one.
void RunPanelEditor(fMain& window, const QString& kind, int module, int block);

using editors::ClearPanelEditors;

}  // namespace tavex::mainwindow
