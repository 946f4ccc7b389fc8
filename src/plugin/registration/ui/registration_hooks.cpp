#include "plugin/registration/ui/registration_hooks.h"

#include "plugin/apps_extension.h"
#include "plugin/network_state.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/ui/frm_select_apps.h"

namespace tavex::plugin {

bool RegisterSelectedCommands(NetworkState& net, CatalogResourceState& catalog, XifImportState& xifImport) {
    if (!RunSelectApps()) return true;
    WriteAppsExtension(net);
    return RegisterCommands(net, catalog, xifImport);
}

}  // namespace tavex::plugin
