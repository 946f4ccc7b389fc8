#pragma once
#include "editors/fields/panel_registry.h"

namespace tavex::app {

// Registers every block kind's editor panel in `registry` (once: a registry that holds panels is left
// as it is). The program calls it before it makes the main window, whose load runs the builders.
void RegisterEditors(editors::PanelRegistry& registry);

}  // namespace tavex::app
