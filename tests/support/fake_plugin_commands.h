#pragma once
#include <functional>

#include "plugin/plugin_hooks.h"

namespace tavex::test {

// The program's side of the plug-in framework, as a test sets it: a registration that is not set
// fails, the other routines do nothing.
struct FakePlugInCommands final : plugin::PlugInCommands {
    std::function<bool()> registerCommands;
    std::function<void()> deregisterCommands;
    std::function<void()> setResourceFolder;

    bool RegisterCommands() override { return registerCommands && registerCommands(); }
    void DeregisterCommands() override {
        if (deregisterCommands) deregisterCommands();
    }
    void SetResourceFolder() override {
        if (setResourceFolder) setResourceFolder();
    }
};

}  // namespace tavex::test
