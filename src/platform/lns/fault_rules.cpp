/*
 * Translates fault operations to and from their names through one table, and decides whether a
 * rule's path covers an object.
 */
#include "platform/lns/fault_rules.h"

#include <array>
#include <utility>

#include "platform/lns/node.h"
#include "text/ascii_case.h"

namespace tavex::lns {
namespace {

constexpr std::array<std::pair<FaultOperation, std::string_view>, 11> kNames{{
    {FaultOperation::Read, "read"},
    {FaultOperation::Write, "write"},
    {FaultOperation::RawWrite, "raw write"},
    {FaultOperation::StateWrite, "state write"},
    {FaultOperation::DataPoint, "data point"},
    {FaultOperation::TypeChange, "type change"},
    {FaultOperation::Add, "add"},
    {FaultOperation::Remove, "remove"},
    {FaultOperation::Import, "import"},
    {FaultOperation::ExplicitMessage, "explicit message"},
    {FaultOperation::Open, "open"},
}};

}  // namespace

// An operation missing from the table gives "?", which does not parse back.
std::string_view FaultOperationName(FaultOperation op) {
    for (const auto& [value, name] : kNames)
        if (value == op) return name;
    return "?";
}

std::optional<FaultOperation> ParseFaultOperation(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text::EqualNoCase(text, name)) return value;
    return std::nullopt;
}

// An empty rule covers everything; otherwise the rule must end at a path boundary, letter case
// ignored. "Net/Dev" covers "net/dev" and "Net/Dev/Location" but not "Net/Dev2".
bool FaultPathMatches(std::string_view rulePath, std::string_view objectPath) {
    if (rulePath.empty()) return true;
    if (objectPath.size() < rulePath.size()) return false;
    if (!text::EqualNoCase(objectPath.substr(0, rulePath.size()), rulePath)) return false;
    // The index is in range: the object path is longer here.
    return objectPath.size() == rulePath.size() || objectPath[rulePath.size()] == '/';
}

}  // namespace tavex::lns
