#pragma once

#include "plugin/catalog_resources.h"
#include "plugin/plugin_hooks.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/ui/registration_hooks.h"

namespace tavex::app {

// The program's answers to the plug-in framework: the registration window and routines, and the
// resource-file table.
class ProgramCommands final : public plugin::PlugInCommands {
  public:
    bool RegisterCommands() override { return plugin::RegisterSelectedCommands(); }
    void DeregisterCommands() override { plugin::DeregisterCommandsCommand(); }
    void SetResourceFolder() override { plugin::SetResourceFolder(); }
};

}  // namespace tavex::app
