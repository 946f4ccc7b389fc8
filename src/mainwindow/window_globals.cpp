/*
 * Holds the process's single MainWindowGlobals, created on the first call.
 */
#include "mainwindow/window_globals.h"

namespace tavex::mainwindow {

MainWindowGlobals& Globals() {
    static MainWindowGlobals globals;
    return globals;
}

}  // namespace tavex::mainwindow
