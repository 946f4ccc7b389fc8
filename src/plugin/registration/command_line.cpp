/*
 * Turns the start arguments into one normalized line and matches it against the few accepted
 * switches, falling back to the window.
 */
#include "plugin/registration/command_line.h"

#include "text/ascii_case.h"

namespace tavex::plugin::registration {

StartAction ParseRegistrationCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? " " : "") + args[i];
    const auto first = line.find_first_not_of(" \t");
    // A blank line is caught here, since substr from npos would throw.
    line = first == std::string::npos ? std::string()
                                      : line.substr(first, line.find_last_not_of(" \t") - first + 1);
    line = text::FoldCase(line);
    if (line == "/regplugin") return {StartAction::RegisterPlugIn, 0};
    if (line == "/deregplugin") return {StartAction::DeregisterPlugIn, 0};
    // "/DeregPlugin" with "/DeregMode:-1" gives mode -1. An extra blank between the two, or mode
    // 2, matches nothing and opens the window.
    for (std::int32_t mode : {-1, 0, 1})
        if (line == "/deregplugin /deregmode:" + std::to_string(mode))
            return {StartAction::DeregisterPlugIn, mode};
    return {};
}

}  // namespace tavex::plugin::registration
