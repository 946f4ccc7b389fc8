#pragma once
// The window's side of the panel registry (editors/fields/panel_registry.h): routines written for fMain,
// run with the window as the panels' host.
#include <QString>
#include <functional>

#include "editors/fields/panel_registry.h"

class fMain;

namespace tavex::mainwindow {

using PanelBuilder = std::function<void(fMain&)>;
using PanelShowRoutine = std::function<void(fMain& window, int module, int block)>;

void RegisterPanelBuilder(editors::PanelRegistry& registry, PanelBuilder builder);
void RegisterPanelEditor(editors::PanelRegistry& registry, const QString& kind, PanelShowRoutine show);

// Runs every builder of the window's registry on the window.
void BuildRegisteredPanels(fMain& window);
// Runs the show routine of a node kind, when the window's registry has one.
void RunPanelEditor(fMain& window, const QString& kind, int module, int block);

}  // namespace tavex::mainwindow
