#pragma once
#include <string>
#include <vector>

#include "plugin/registration/registration_context.h"

namespace tavex::plugin {

// The program started on its own: the registration switches and the registration window. Returns
// the exit code.
int RunStandAlone(const RegistrationContext& states, const std::vector<std::string>& args);

}  // namespace tavex::plugin
