#pragma once

namespace tavex::text {

// The application's own key under HKEY_LOCAL_MACHINE (application folder, system information
// program, service password record), written by the installation.
inline constexpr const char* kAppRegistryKey = "SOFTWARE\\Halvornwerk\\KRB_TAVEX";

}  // namespace tavex::text
