#pragma once

#include "plugin/catalog_resources.h"
#include "plugin/plugin_hooks.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/ui/registration_hooks.h"
#include "plugin/registration/xif_files.h"

namespace tavex::app {

// The program's answers to the plug-in framework: the registration window and routines, and the
// resource-file table.
class ProgramCommands final : public plugin::PlugInCommands {
  public:
    ProgramCommands(plugin::NetworkState& net, plugin::CatalogResourceState& catalog,
                    plugin::XifImportState& xifImport, plugin::DeregistrationState& dereg)
        : net_(net), catalog_(catalog), xifImport_(xifImport), dereg_(dereg) {}

    bool RegisterCommands() override { return plugin::RegisterSelectedCommands(net_, catalog_, xifImport_); }
    void DeregisterCommands() override { plugin::DeregisterCommandsCommand(net_, dereg_); }
    void SetResourceFolder() override { plugin::SetResourceFolder(); }

  private:
    plugin::NetworkState& net_;
    plugin::CatalogResourceState& catalog_;
    plugin::XifImportState& xifImport_;
    plugin::DeregistrationState& dereg_;
};

}  // namespace tavex::app
