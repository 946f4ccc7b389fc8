/*
 * Cuts a command line by position alone into a program path and at most one argument string.
 */
#include "run_line.h"

namespace tavex::logon {

std::optional<RunLine> SplitRunLine(const std::string& text) {
    RunLine line;
    std::size_t rest = 0;
    if (!text.empty() && text[0] == '"') {
        const auto close = text.find('"', 1);
        if (close == std::string::npos) return std::nullopt;
        line.program = text.substr(1, close - 1);
        rest = close + 1;
    } else {
        const auto blank = text.find(' ');
        line.program = text.substr(0, blank);
        rest = blank == std::string::npos ? text.size() : blank;
    }
    if (line.program.empty() || line.program[0] != '/') return std::nullopt;
    // Drops a single separating blank: /bin/a, two blanks, then -x y gives one argument that still
    // begins with the second blank.
    if (rest < text.size() && text[rest] == ' ') ++rest;
    if (rest < text.size()) line.arguments.push_back(text.substr(rest));
    return line;
}

}  // namespace tavex::logon
