#pragma once

namespace tavex::plugin {

// Plugs the register (50) and deregister (51) commands into the dispatch: command 50 shows the
// selection window, stores the table in the system's record and registers its commands; a Cancel
// ends it with nothing stored or registered.
void InstallRegistrationHooks();

}  // namespace tavex::plugin
