#pragma once
#include <memory>

#include "platform/lns/lns.h"

namespace tavex::lns::sim {

// Answers the device service protocol for every device of a server from the state kept with the
// device (base_module_state.h), and fails as its stored fault says. Install it with
// ObjectServer::SetMessageResponder.
std::shared_ptr<lns::MessageResponder> MakeBaseModuleResponder();

}  // namespace tavex::lns::sim
