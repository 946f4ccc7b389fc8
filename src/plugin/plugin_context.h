#pragma once

#include "language/language_state.h"
#include "model/model_state.h"
#include "plugin/command_record.h"
#include "plugin/network_state.h"
#include "plugin/plugin_hooks.h"

namespace tavex::plugin {

// What a plug-in object works on, handed to it by the program that creates it: the program's
// commands, the LNS connection, the command table, the language and the device context.
struct PlugInContext {
    PlugInCommands& Commands;
    NetworkState& Network;
    CommandTableData& CommandTable;
    language::LanguageState& Language;
    model::ModelState& Model;
};

}  // namespace tavex::plugin
