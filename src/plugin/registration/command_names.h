#pragma once
#include <cstdint>
#include <string>

namespace tavex::plugin::registration {

// The English name of an LNS object class ("Custom ID = n" for a number without one). The language
// is not consulted.
std::string GetObjectClassName(std::int32_t objectClassId, const std::string& language);

// The name of an LNS command: German for "DE", else English; "Custom command n" for a number
// without one.
std::string GetCommandName(std::int32_t commandId, const std::string& language);

}  // namespace tavex::plugin::registration
