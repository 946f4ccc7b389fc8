#pragma once
#include <QString>
#include <functional>

class fMain;

namespace tavex::mainwindow {

// The editors of the block kinds plug into the main window here: a builder creates a panel's
// controls on its tab pages while the window loads (before the up/down controls are set up), and a
// show routine fills the panel of its node kind ("SWI", "SRC", "DVC", "NOD", "LMA", ...) after a tree
// click has shown the panel and set the selection state. module and block are the clicked node's
// slot and block (-1 and 0 for the device-level kinds). A kind without a show routine shows its
// panel empty.
using PanelBuilder = std::function<void(fMain&)>;
using PanelShowRoutine = std::function<void(fMain& window, int module, int block)>;

void RegisterPanelBuilder(PanelBuilder builder);
void RegisterPanelEditor(const QString& kind, PanelShowRoutine show);

// Runs every builder in the order of registration.
void BuildRegisteredPanels(fMain& window);
// nullptr when the kind has no show routine.
const PanelShowRoutine* FindPanelEditor(const QString& kind);

// Forgets every registration (tests).
void ClearPanelEditors();

}  // namespace tavex::mainwindow
