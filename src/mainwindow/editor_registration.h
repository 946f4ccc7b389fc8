#pragma once

namespace tavex::mainwindow {

// Registers the panel builders and show routines of every block kind's editor that exists (once per
// process; a second call does nothing).
void RegisterPanelEditors();

}  // namespace tavex::mainwindow
