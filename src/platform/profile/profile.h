#pragma once
#include <string>
#include <string_view>

namespace tavex::platform {

// Reads a value from an INI file the way the Windows profile functions do: section and key compare
// without regard to case (ASCII), the first section of that name is the one searched and the first
// key of that name in it wins, blanks (space, tab) around the value go, a value in matching quotes
// ('...' or "...") loses them, and a missing or unreadable file, section or key reads as "".
// Lines starting with ";" are comments; a key line is "name=value" (the name trimmed too); lines
// before the first section and lines that are neither are ignored. Never throws.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key);

// The same look-up on the text of an INI file (used by ReadProfileString and the fuzz target).
std::string ProfileValueFromText(std::string_view text, std::string_view section, std::string_view key);

// IniRead(section, key, file): the value cut at its first NUL and to 254 characters,
// "" for anything missing or empty. Never an error.
std::string IniRead(const std::string& section, const std::string& key, const std::string& file);

}  // namespace tavex::platform
