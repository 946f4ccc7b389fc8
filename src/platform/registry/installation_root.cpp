/*
 * Picks the installation folder from the environment, treating empty variables as unset and using
 * /tmp in place of a missing HOME.
 */
#include "platform/registry/installation_root.h"

#include <cstdlib>

namespace tavex::registry {

std::filesystem::path InstallationRoot() {
    if (const char* home = std::getenv("TAVEX_HOME"); home && *home) return home;
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user && *user ? user : "/tmp") / ".local/share/krb_tavex";
}

}  // namespace tavex::registry
