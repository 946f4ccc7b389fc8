#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavex::plugin {

// One plug-in command: "Configure" for one device application, registered as a component
// application on the application's device template.
struct CommandRecord {
    std::int32_t CommandId = 0;
    std::int32_t ObjectClassId = 0;
    std::string AppName;
    std::string AppDescription;
    std::int16_t AskDefault = 0;  // -1: ask whether the command becomes the template's default
    std::int32_t RegLevel = 0;    // 1 server, 2 system, 3 device template, 4 LonMark object
    std::string ProgramId;        // 16 hexadecimal digits
    std::string DevTemplateName;  // 8 characters; characters 3 to 6 are the module digits
    std::string LonMarkObjectName;
    std::int16_t IsNew = 0;

    bool operator==(const CommandRecord&) const = default;
};

// The line a device command leaves in the command log: the device's name, its path and the command.
std::string DescribeReceivedCommand(const std::string& deviceName, const std::string& devicePath,
                                    const CommandRecord& command);

// The plug-in's commands. Readers take Records[0] to Records[Count - 1]; with Count 0 the array
// still holds one cleared record. Every builder replaces the whole table at once, so Count never
// exceeds the records held.
struct CommandTableData {
    std::vector<CommandRecord> Records{CommandRecord{}};
    std::int32_t Count = 0;

    // One cleared record, count 0.
    static CommandTableData Empty() { return {}; }
};

}  // namespace tavex::plugin
