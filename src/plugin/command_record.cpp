/*
 * Builds the one-line text for a received device command from the device's name and path and the
 * record's command number, class number, template name and program ID.
 */
#include "plugin/command_record.h"

namespace tavex::plugin {

std::string DescribeReceivedCommand(const std::string& deviceName, const std::string& devicePath,
                                    const CommandRecord& command) {
    return "ProcessDeviceCommand device=\"" + deviceName + "\" path=\"" + devicePath +
           "\" command=" + std::to_string(command.CommandId) +
           " class=" + std::to_string(command.ObjectClassId) + " template=\"" + command.DevTemplateName +
           "\" program=\"" + command.ProgramId + "\"";
}

}  // namespace tavex::plugin
