#pragma once

class fMain;

namespace tavex::editors::lma {

class LmaPanel;

// Creates the panel's controls on the two LMA pages of the window, once; returns the panel (nullptr
// when the window has no such pages).
LmaPanel* BuildLmaPanel(fMain& window);

// What a click on an LMA node runs after the tree showed the panel and set the selection: the tab
// order, then the show routine.
void ShowLmaNode(fMain& window);

// Registers the builder and the "LMA" show routine with the main window. The captions come from the
// window's caption table by the controls' names.
void RegisterLmaPanel();

}  // namespace tavex::editors::lma
