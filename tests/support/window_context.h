#pragma once
// The states a test program's windows work on: one set, shared by its fixtures, reset by
// state_reset.h.
#include "mainwindow/window_context.h"

namespace tavex::test {

inline mainwindow::WindowContext TestWindowContext() {
    return {model::Model(),     language::Language(), save::State(),
            service::Service(), plugin::Network(),    plugin::CatalogResources()};
}

}  // namespace tavex::test
