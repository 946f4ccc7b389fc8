#pragma once
#include "editors/fields/panel_registry.h"
#include "language/language_state.h"
#include "mainwindow/window_context.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "plugin/catalog_resources.h"
#include "plugin/command_record.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/registration_context.h"
#include "plugin/registration/xif_files.h"
#include "save/save_state.h"
#include "service/service_state.h"

namespace tavex::app {

// Every state of the program, owned by its main for the life of the process and handed by reference
// to whatever works on it.
struct ProgramState {
    model::ModelState Model;
    language::LanguageState Language;
    save::SaveState Save;
    service::ServiceState Service;
    network::NetworkState Network;
    plugin::CatalogResourceState Catalog;
    plugin::CommandTableData CommandTable;
    plugin::registration::XifImportState XifImport;
    plugin::registration::DeregistrationState Deregistration;
    editors::PanelRegistry Panels;

    mainwindow::WindowContext Window() { return {Model, Language, Save, Service, Network, Catalog, Panels}; }
    plugin::registration::RegistrationContext Registration() {
        return {Network, CommandTable, Catalog, XifImport, Deregistration, Language};
    }
};

}  // namespace tavex::app
