#pragma once
#include "editors/fields/panel_registry.h"
#include "language/language_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "plugin/catalog_resources.h"
#include "save/save_state.h"
#include "service/service_state.h"

namespace tavex::mainwindow {

// The program's states the window works on, owned by the program that creates the window and
// outliving it.
struct WindowContext {
    model::ModelState& Model;
    language::LanguageState& Language;
    save::SaveState& Save;
    service::ServiceState& Service;
    network::NetworkState& Network;
    plugin::CatalogResourceState& Catalog;
    // The editor panels the window builds and shows.
    const editors::PanelRegistry& Panels;
};

}  // namespace tavex::mainwindow
