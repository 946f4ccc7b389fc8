#pragma once

#include "plugin/registration/registration_context.h"

namespace tavex::plugin::registration::ui {

// Command 50: shows the selection window, stores the table in the system's record and registers its
// commands; a Cancel ends it with nothing stored or registered (and counts as done). False when the
// registration failed. Command 51 is DeregisterCommandsCommand, which removes the plug-in's commands
// from the system (rebuilding the command table first in a fresh process).
bool RegisterSelectedCommands(const RegistrationContext& states);

}  // namespace tavex::plugin::registration::ui
