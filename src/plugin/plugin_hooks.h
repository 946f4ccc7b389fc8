#pragma once
#include <functional>

namespace tavex::plugin {

// Routines the plug-in framework calls but does not hold itself: the command registration and
// deregistration and the resource-file table, which the program plugs in at its start. Until one is
// set, its caller falls back as described.
struct PlugInHooks {
    // Command 50: the application selection window, WriteAppsExtension and RegisterCommands; false
    // when the registration failed. Unset: the command fails with error 20000.
    std::function<bool()> RegisterCommands;
    // Command 51: DeregisterCommands on the current command table. Unset: the command fails with
    // error 20000.
    std::function<void()> DeregisterCommands;
    // The resource-file table, filled when the first LNSPlugInAPI object is created. Unset: skipped.
    std::function<void()> SetResourceFolder;
};

PlugInHooks& Hooks();

}  // namespace tavex::plugin
