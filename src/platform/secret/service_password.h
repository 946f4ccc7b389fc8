#pragma once
#include <string>

namespace tavex::secret {

// The value under the application's key (text::kAppRegistryKey) that holds the service password's
// record, written by the installation (tavexreg set-service-password) and never by the plug-in.
inline constexpr const char* kServicePasswordValue = "ServicePasswordHash";

// Stores a salted hash of the password; false when the registry cannot be written.
bool StoreServicePassword(const std::string& password, int iterations = 0);

// Whether the text entered, exactly as typed, is the service password. False while none is stored.
bool IsServicePassword(const std::string& entered);

}  // namespace tavex::secret
