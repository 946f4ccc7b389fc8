#pragma once
#include <optional>
#include <string>

#include "language/language_state.h"
#include "model/model_state.h"
#include "network/network_state.h"

namespace tavex::plugin {

// Whether configuration values go through data points, from the object server's version text: false
// when the first character reads below 3, otherwise whether the last two characters read as a number
// of 20 or more ("3.20" true, "3.10" false, "4.00" false). nullopt when those two characters are not
// a number (the opening then fails).
std::optional<bool> UseDataPointsForVersion(const std::string& version);

// The NetworkName let: opens the object server as NetworkInterfaceName asks (local, remote through
// the named interface, or "Internet"), then network `name` and its system 1, and makes them current.
// The same name as the open network opens nothing. Failure raises 20006 "Network could not be
// opened: " and the name, with NetworkOpen cleared and CurrentNetworkName empty.
void OpenNetwork(network::NetworkState& net, model::ModelState& m, const language::LanguageState& language,
                 const std::string& name, const std::string& networkInterfaceName);

// The Remote let: sets the object server's remote flag, closing and reopening an open server around it.
void SetRemote(network::NetworkState& net, bool remote);

}  // namespace tavex::plugin
