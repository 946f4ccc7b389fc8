#pragma once
#include <string>
#include <vector>

#include "plugin/registration/registration_context.h"

namespace tavex::app::inline main {

// The program started on its own: the registration switches and the registration window. Returns
// the exit code.
int RunStandAlone(const plugin::registration::RegistrationContext& states,
                  const std::vector<std::string>& args);

}  // namespace tavex::app::inline main
