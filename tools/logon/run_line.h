#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tavex::logon {

// A Run value split as Windows starts it: the program (quoted, or up to the first blank) and the rest
// of the line, handed over as one argument without further splitting. nullopt when the program is
// not an absolute path.
struct RunLine {
    std::string program;
    std::vector<std::string> arguments;
};

std::optional<RunLine> SplitRunLine(const std::string& text);

}  // namespace tavex::logon
