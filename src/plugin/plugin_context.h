#pragma once

#include "language/language_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "plugin/command_record.h"
#include "plugin/main_window_host.h"
#include "plugin/plugin_hooks.h"

namespace tavex::plugin {

// What a plug-in object works on, handed to it by the program that creates it: the program's
// commands, the LNS connection, the command table, the language, the device context and the main
// window.
struct PlugInContext {
    PlugInCommands& Commands;
    network::NetworkState& Network;
    CommandTableData& CommandTable;
    language::LanguageState& Language;
    model::ModelState& Model;
    MainWindowSlot& MainWindow;
};

}  // namespace tavex::plugin
