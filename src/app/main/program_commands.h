#pragma once

#include "plugin/catalog_resources.h"
#include "plugin/plugin_hooks.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/registration_context.h"
#include "plugin/registration/ui/registration_hooks.h"

namespace tavex::app::inline main {

// The program's answers to the plug-in framework: the registration window and routines, and the
// resource-file table.
class ProgramCommands final : public plugin::PlugInCommands {
  public:
    explicit ProgramCommands(const plugin::registration::RegistrationContext& states) : states_(states) {}

    bool RegisterCommands() override { return plugin::registration::ui::RegisterSelectedCommands(states_); }
    void DeregisterCommands() override { plugin::registration::DeregisterCommandsCommand(states_); }
    void SetResourceFolder() override { plugin::SetResourceFolder(states_.CatalogResources); }

  private:
    plugin::registration::RegistrationContext states_;
};

}  // namespace tavex::app::inline main
