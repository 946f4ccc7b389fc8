#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "plugin/catalog_resources.h"
#include "plugin/command_record.h"
#include "plugin/registration/registration_context.h"
#include "plugin/registration/xif_files.h"

namespace tavex::plugin::registration {

// The version and manufacturer every component application of the plug-in carries.
inline constexpr const char* kComponentAppVersion = "1.1.13";

// Registers the commands of the context's command table in the current system: imports the device templates
// it lacks from interface files, adds or updates one component application per record on every template, then
// makes sure the resource files are in the catalogue. Shows its own boxes; false when a template is missing,
// an application could not be written or the user aborted the catalogue step. Errors before the first
// template look-up go to the caller.
bool RegisterCommands(const RegistrationContext& states);

// Adds an application of this plug-in for the table's record `index` under a free name (the
// record's AppName, else AppName + " (n)"); nullptr after a failure, which is shown in a box.
std::shared_ptr<lns::ComponentApp> AddComponentApp(const CommandTableData& table, lns::ComponentApps& apps,
                                                   std::int16_t index);

// `name`, or name + " (n)" with the smallest n from 1 that no template of the collection bears;
// after 1000 look-ups n = 1000 is taken unchecked.
std::string MakeUniqueTemplateName(const std::string& name, const lns::DeviceTemplates& templates);

}  // namespace tavex::plugin::registration
