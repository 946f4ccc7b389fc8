#pragma once
#include <cstdint>
#include <string>

namespace tavex::language {
struct LanguageState;
}

namespace tavex::editors::nod {

// The box the node panel shows when one step of its fill fails: a device that cannot be reached
// (low word 1026) gets the connection text, anything else the error number and its description; the
// texts are `language`'s.
struct NodeStepMessage {
    std::string text;
    std::string title;
};

NodeStepMessage MakeNodeStepMessage(const language::LanguageState& language, const std::string& deviceName,
                                    std::uint32_t number, const std::string& description);

}  // namespace tavex::editors::nod
