#pragma once
#include <string>

namespace tavex::secret {

// Where the service password's record lives: a text value under HKEY_LOCAL_MACHINE, written by the
// installation (tavexreg set-service-password) and never by the plug-in.
inline constexpr const char* kServicePasswordKey = "SOFTWARE\\Halvornwerk\\KRB_TAVEX";
inline constexpr const char* kServicePasswordValue = "ServicePasswordHash";

// Stores a salted hash of the password; false when the registry cannot be written.
bool StoreServicePassword(const std::string& password, int iterations = 0);

// Whether the text entered, exactly as typed, is the service password. False while none is stored.
bool IsServicePassword(const std::string& entered);

}  // namespace tavex::secret
