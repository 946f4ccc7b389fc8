#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/lns.h"

namespace tavex::plugin {

struct PlugInContext;

inline constexpr std::int32_t kRegisterCommandsCommand = 50;
inline constexpr std::int32_t kDeregisterCommandsCommand = 51;

// The host's command: 50 registers the plug-in's commands, 51 removes them, any other is looked up
// in the command table (rebuilt from the system's record first) and applied to the object the path
// names. Raises 20000 (registration failed), 20003 (unknown command), 20004 (class not supported
// for the command), 20005 (no such object); errors of the device opening pass unchanged.
void SendCommand(const PlugInContext& context, std::int32_t commandId, std::int16_t objectClassId,
                 const std::string& objectName);

// Hands an application device to the main window with the command table's record `index`. 20005
// when there is no target; records of other classes are not dispatched.
void DispatchDeviceCommand(const PlugInContext& context, std::int32_t index,
                           const std::shared_ptr<lns::LnsObject>& target);

}  // namespace tavex::plugin
