#include "mainwindow/editor_registration.h"

#include "editors/dvc/dvc_registration.h"
#include "editors/lma/lma_registration.h"
#include "mainwindow/panel_editors.h"

namespace tavex::mainwindow {

void RegisterPanelEditors() {
    // Asks the registry rather than a flag of its own, so a cleared registry is filled again.
    if (FindPanelEditor("DVC")) return;
    editors::dvc::RegisterDvcPanel();
    editors::lma::RegisterLmaPanel();
}

}  // namespace tavex::mainwindow
