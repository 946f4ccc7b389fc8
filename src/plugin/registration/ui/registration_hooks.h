#pragma once

namespace tavex::plugin {

// Plugs the register (50) and deregister (51) commands into the dispatch: command 50 shows the
// selection window, stores the table in the system's record and registers its commands; a Cancel
// ends it with nothing stored or registered. Command 51 removes the plug-in's commands from the
// system (rebuilding the command table first in a fresh process).
void InstallRegistrationHooks();

}  // namespace tavex::plugin
