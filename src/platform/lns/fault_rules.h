#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::lns {

// The calls a fault rule can make fail.
enum class FaultOperation {
    Read,   // reading a property value, element, raw value, data point value, device state, extension value
    Write,  // writing a property value or element, data point value, extension value
    RawWrite,         // writing raw bytes (property or data point)
    StateWrite,       // writing a device state
    DataPoint,        // taking the data point of a property
    TypeChange,       // setting SnvtId or the type name of a network variable
    Add,              // adding to any collection
    Remove,           // removing from any collection
    Import,           // importing an interface file into a device template
    ExplicitMessage,  // send-and-wait on a message monitor point
    Open,             // opening the object server, a network or a system
};

// "read", "write", "raw write", "state write", "data point", "type change", "add", "remove",
// "import", "explicit message", "open".
std::string_view FaultOperationName(FaultOperation op);
std::optional<FaultOperation> ParseFaultOperation(std::string_view name);  // case-insensitive

// A call of `operation` on an object whose path equals `path` or lies below it (path empty: every
// object) throws LnsError(number). `remaining` counts how often the rule still fires; -1 is always.
// Object paths are the object names joined by "/" from the network down, for example
// "Net/System 1/Sub/Dev/Interface/SWI_1/UCPTpwrUpState"; object-server objects start with
// "ObjectServer". Comparison ignores letter case. `skip` matching calls pass before the rule starts
// to fire, so a test can move a fault to the 1st, 2nd, ... k-th call (rules added in this process only).
struct FaultRule {
    FaultOperation operation = FaultOperation::Read;
    std::string path;
    std::uint32_t number = 0;
    int remaining = -1;
    int skip = 0;
};

bool FaultPathMatches(std::string_view rulePath, std::string_view objectPath);

// One successful write, in call order (see ObjectServer::StartRecording); refused writes are not kept.
struct RecordedWrite {
    std::string path;    // the object written
    std::string member;  // "Value", "ElementValue", "RawValue", "DataPoint.Value", "DataPoint.RawValue",
                         // "State", "SnvtId", "TypeName", "ResourceScope", "Extension.Value"
    int element = -1;    // element counted from 0 (extension values: value number - 1); -1 for a whole value
    std::string value;   // the text written (raw bytes in their text form "05 64 00 00")
};

}  // namespace tavex::lns
