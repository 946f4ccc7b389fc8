#pragma once

namespace tavex::language {
struct LanguageState;
}
namespace tavex::network {
struct NetworkState;
}

namespace tavex::plugin {
struct CommandTableData;
struct CatalogResourceState;
}  // namespace tavex::plugin

namespace tavex::plugin::registration {

struct XifImportState;
struct DeregistrationState;

// What the registration and deregistration work on, handed down by the program: the LNS connection,
// the command table, the catalogue resources, the interface-file import, the deregistration's
// settings and the language.
struct RegistrationContext {
    network::NetworkState& Network;
    CommandTableData& CommandTable;
    CatalogResourceState& CatalogResources;
    XifImportState& XifImport;
    DeregistrationState& Deregistration;
    language::LanguageState& Language;
};

}  // namespace tavex::plugin::registration
