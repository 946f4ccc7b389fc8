#pragma once

namespace tavex::app {

// Registers every block kind's editor panel (once; again after the registry was cleared). The
// program calls it before it makes the main window, whose load runs the panels' builders.
void RegisterEditors();

}  // namespace tavex::app
