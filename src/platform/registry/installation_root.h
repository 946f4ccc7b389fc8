#pragma once
#include <filesystem>

namespace tavex::registry {

// The folder that stands in for every fixed Windows location: $TAVEX_HOME, or
// ~/.local/share/krb_tavex when that is unset. Read anew on every call so tests can switch it.
std::filesystem::path InstallationRoot();

}  // namespace tavex::registry
