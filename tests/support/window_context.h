#pragma once
// The states a test program's windows work on: the shared ones of program_states.h.
#include "mainwindow/window_context.h"
#include "support/program_states.h"

namespace tavex::test {

// The editor panels the test program's windows build.
inline editors::PanelRegistry& Panels() {
    return Shared<editors::PanelRegistry>();
}

inline mainwindow::WindowContext TestWindowContext() {
    return {Model(), Language(), Save(), Service(), Network(), CatalogResources(), Panels()};
}

}  // namespace tavex::test
