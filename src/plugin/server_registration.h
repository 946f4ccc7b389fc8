#pragma once
#include <string>

namespace tavex::plugin {

// The self-registration of the plug-in program (/regserver): "KRB_TAVEX.LNSPlugInAPI" as a local
// server at `programPath` (absolute), with its class, type library and interface entries under
// HKCR. False, with the reason in `error`, when the registry cannot be written.
bool RegisterPlugInServer(const std::string& programPath, std::string& error);

// The program that the class registration names as the plug-in's local server, when every entry
// RegisterPlugInServer writes is there as it writes it (and no library is registered in its place);
// "" otherwise: the host could not create the class, or not from that program.
std::string RegisteredPlugInServer();

// /unregserver: removes every entry RegisterPlugInServer writes; entries already missing are fine.
bool UnregisterPlugInServer(std::string& error);

}  // namespace tavex::plugin
