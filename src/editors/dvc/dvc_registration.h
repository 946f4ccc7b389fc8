#pragma once

class fMain;

namespace tavex::editors::dvc {

class DvcPanel;

// Creates the panel's controls on the DVC page of the window, once; returns the panel (nullptr when
// the window has no such page).
DvcPanel* BuildDvcPanel(fMain& window);

// What a click on the device-control node runs after the tree showed the panel: the tab order, then
// the show routine.
void ShowDvcNode(fMain& window);

// Registers the builder and the "DVC" show routine with the main window. The captions come from the
// window's caption table by the controls' names.
void RegisterDvcPanel();

}  // namespace tavex::editors::dvc
