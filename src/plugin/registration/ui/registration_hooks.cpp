#include "plugin/registration/ui/registration_hooks.h"

#include "plugin/apps_extension.h"
#include "plugin/plugin_hooks.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/ui/frm_select_apps.h"

namespace tavex::plugin {

void InstallRegistrationHooks() {
    Hooks().RegisterCommands = [] {
        if (!RunSelectApps()) return true;
        WriteAppsExtension();
        return RegisterCommands();
    };
    Hooks().DeregisterCommands = DeregisterCommandsCommand;
}

}  // namespace tavex::plugin
