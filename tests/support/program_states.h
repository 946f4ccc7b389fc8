/*
 * Named functions hand out the states, each resting on one template whose local static gives a
 * single object per type.
 */
#pragma once
// One instance of each program state per test program, as the program's main owns one of each; the
// fixtures reset them through state_reset.h.
#include "language/language_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "plugin/catalog_resources.h"
#include "plugin/command_record.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/xif_files.h"
#include "save/save_state.h"
#include "service/service_state.h"

namespace tavex::test {

// The object is built on first use and shared by all source files of the program. A reset assigns
// a new value to it, so references taken earlier stay valid.
template <class State>
State& Shared() {
    static State state;
    return state;
}

inline model::ModelState& Model() {
    return Shared<model::ModelState>();
}
// The resets in state_reset.h do not touch this state, so a change made here lasts into later
// tests of the same process.
inline language::LanguageState& Language() {
    return Shared<language::LanguageState>();
}
inline save::SaveState& Save() {
    return Shared<save::SaveState>();
}
inline service::ServiceState& Service() {
    return Shared<service::ServiceState>();
}
inline network::NetworkState& Network() {
    return Shared<network::NetworkState>();
}
inline plugin::CatalogResourceState& CatalogResources() {
    return Shared<plugin::CatalogResourceState>();
}
inline plugin::CommandTableData& CommandTable() {
    return Shared<plugin::CommandTableData>();
}
inline plugin::registration::XifImportState& XifImport() {
    return Shared<plugin::registration::XifImportState>();
}
inline plugin::registration::DeregistrationState& Deregistration() {
    return Shared<plugin::registration::DeregistrationState>();
}

}  // namespace tavex::test
