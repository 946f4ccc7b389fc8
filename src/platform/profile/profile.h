#pragma once
#include <string>

namespace tavex::platform {

// Reads a value from an INI file the way the Windows profile functions do: section and key compare
// without regard to case, the first match wins, blanks around the value go, a value in matching
// quotes loses them, and a missing file, section or key reads as "". Never throws.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key);

// IniRead(section, key, file): the value cut to 254 characters, "" for anything missing or empty.
std::string IniRead(const std::string& section, const std::string& key, const std::string& file);

}  // namespace tavex::platform
