#pragma once
// What a fresh program holds, by layer. A fixture calls the reset of the highest layer its test
// program links, at its start and at its end; a window keeps its own state and goes with its fixture.
#include "support/program_states.h"

namespace tavex::test {

// The device context (model, pairs, selection, change count, count view).
inline void ResetModelState() {
    tavex::test::Model() = model::ModelState{};
}

// ... and the save's state and view.
inline void ResetSaveState() {
    Save() = save::SaveState{};
    ResetModelState();
}

// ... and the network, the catalogue resources and the service functions.
inline void ResetServiceState() {
    tavex::test::Service() = service::ServiceState{};
    tavex::test::CatalogResources() = plugin::CatalogResourceState{};
    tavex::test::Network() = network::NetworkState{};
    ResetSaveState();
}

}  // namespace tavex::test
