#pragma once
// The states a test program's windows work on: the shared ones of program_states.h.
#include "mainwindow/window_context.h"
#include "support/program_states.h"

namespace tavex::test {

inline mainwindow::WindowContext TestWindowContext() {
    return {tavex::test::Model(),   tavex::test::Language(), Save(),
            tavex::test::Service(), tavex::test::Network(),  tavex::test::CatalogResources()};
}

}  // namespace tavex::test
