#pragma once

namespace tavex::language {
struct LanguageState;
}

namespace tavex::plugin {
struct NetworkState;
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
    NetworkState& Network;
    CommandTableData& CommandTable;
    CatalogResourceState& CatalogResources;
    XifImportState& XifImport;
    DeregistrationState& Deregistration;
    language::LanguageState& Language;
};

}  // namespace tavex::plugin::registration
