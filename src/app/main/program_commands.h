#pragma once

#include "plugin/catalog_resources.h"
#include "plugin/plugin_hooks.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/registration_context.h"
#include "plugin/registration/ui/registration_hooks.h"

namespace tavex::app {

// The program's answers to the plug-in framework: the registration window and routines, and the
// resource-file table.
class ProgramCommands final : public plugin::PlugInCommands {
  public:
    explicit ProgramCommands(const plugin::RegistrationContext& states) : states_(states) {}

    bool RegisterCommands() override { return plugin::RegisterSelectedCommands(states_); }
    void DeregisterCommands() override { plugin::DeregisterCommandsCommand(states_); }
    void SetResourceFolder() override { plugin::SetResourceFolder(states_.CatalogResources); }

  private:
    plugin::RegistrationContext states_;
};

}  // namespace tavex::app
