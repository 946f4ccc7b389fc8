#pragma once
// What a fresh program holds, by layer. A fixture calls the reset of the highest layer its test
// program links, at its start and at its end; the window's own state is reset by the window's fixtures.
#include "model/model_state.h"
#include "plugin/catalog_resources.h"
#include "plugin/network_state.h"
#include "save/save_state.h"
#include "service/service_state.h"

namespace tavex::test {

// The device context (model, pairs, selection, change count, count view).
inline void ResetModelState() {
    model::Model() = model::ModelState{};
}

// ... and the save's state and view.
inline void ResetSaveState() {
    save::State() = save::SaveState{};
    ResetModelState();
}

// ... and the network, the catalogue resources and the service functions.
inline void ResetServiceState() {
    service::Service() = service::ServiceState{};
    plugin::CatalogResources() = plugin::CatalogResourceState{};
    plugin::Network() = plugin::NetworkState{};
    ResetSaveState();
}

}  // namespace tavex::test
