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
    explicit ProgramCommands(plugin::NetworkState& net) : net_(net) {}

    bool RegisterCommands() override { return plugin::RegisterSelectedCommands(net_); }
    void DeregisterCommands() override { plugin::DeregisterCommandsCommand(net_); }
    void SetResourceFolder() override { plugin::SetResourceFolder(); }

  private:
    plugin::NetworkState& net_;
};

}  // namespace tavex::app
