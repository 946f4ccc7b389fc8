#include "mainwindow/editor_registration.h"

#include "editors/dvc/dvc_registration.h"
#include "editors/lma/lma_registration.h"

namespace tavex::mainwindow {

void RegisterPanelEditors() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    editors::dvc::RegisterDvcPanel();
    editors::lma::RegisterLmaPanel();
}

}  // namespace tavex::mainwindow
