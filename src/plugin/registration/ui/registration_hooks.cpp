/*
 * Runs the selection window and, after Apply, stores the command table before registering its
 * commands; a Cancel returns true because leaving unchanged is no failure.
 */
#include "plugin/registration/ui/registration_hooks.h"

#include "network/network_state.h"
#include "plugin/apps_extension.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/ui/frm_select_apps.h"

namespace tavex::plugin::registration::ui {

bool RegisterSelectedCommands(const RegistrationContext& states) {
    if (!RunSelectApps(states)) return true;
    WriteAppsExtension(states.Network, states.CommandTable);
    return RegisterCommands(states);
}

}  // namespace tavex::plugin::registration::ui
