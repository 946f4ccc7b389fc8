#pragma once

namespace tavex::plugin {

// What the plug-in framework asks of the program that hosts it: the command registration and
// deregistration and the resource-file table. The program implements it and hands it to every
// LNSPlugInAPI object it creates.
class PlugInCommands {
  public:
    virtual ~PlugInCommands() = default;
    // Command 50: the application selection window, WriteAppsExtension and RegisterCommands; false
    // when the registration failed (the command then fails with error 20000).
    virtual bool RegisterCommands() = 0;
    // Command 51: DeregisterCommands on the current command table; raises the plug-in error when an
    // application of the plug-in stayed.
    virtual void DeregisterCommands() = 0;
    // The resource-file table, filled when the first LNSPlugInAPI object is created.
    virtual void SetResourceFolder() = 0;
};

}  // namespace tavex::plugin
