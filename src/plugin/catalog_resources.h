#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tavex::plugin {

// One resource-file set the plug-in's devices need.
struct ResourceRecord {
    std::string ResourcePath;       // the set's path without extension; its folder goes into the catalogue
    std::string ProgramIdTemplate;  // 16 hexadecimal digits
    std::int16_t ResourceScope = 0;
};

struct CatalogResourceState {
    // Filled by SetResourceFolder.
    std::array<ResourceRecord, 1> ResourceTable{};
    // Set by a successful CheckCatalogResources, cleared by a failed one.
    bool ResourcesPresent = false;
    // The object server's remote flag as read at the last command registration.
    bool RemoteClient = false;
};

// ResourceTable(0): "LonWorks Path" + "\Types\User\Halvornwerk\RFFB72KRB", template
// "9FFB720000000000", scope 3.
void SetResourceFolder(CatalogResourceState& state);

// Makes sure the set is in the catalogue ("LonWorks Path" + "\Types"), adding its folder when the
// search does not find it. True when it is there afterwards (or the user ignored an error). On a
// remote client the user is told to register the plug-in on the server as well.
bool AddResourcesToCatalog(CatalogResourceState& state);

// Whether the set is in the catalogue; a success is remembered for the rest of the process, a
// failure is checked again next time. Never changes the catalogue.
bool CheckCatalogResources(CatalogResourceState& state);

}  // namespace tavex::plugin
