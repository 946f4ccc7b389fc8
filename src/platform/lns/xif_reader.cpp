/*
 * Finds the program ID by position: it is expected on the fourth line, or on the fifth when the
 * fourth is blank. Only the first five lines are split off, and any mismatch gives nullopt.
 */
#include "platform/lns/xif_reader.h"

#include <cctype>
#include <vector>

#include "text/ascii_case.h"

namespace tavex::lns {

std::optional<std::string> ReadXifProgramIdText(std::string_view fileText) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= fileText.size() && lines.size() < 5;) {
        auto end = fileText.find('\n', start);
        auto line = fileText.substr(start, end == fileText.npos ? fileText.npos : end - start);
        // Drops the carriage return of CRLF files, which would otherwise make a blank line look
        // filled.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == fileText.npos) break;
        start = end + 1;
    }
    if (lines.size() < 4) return std::nullopt;
    auto isBlank = [](std::string_view s) {
        for (char c : s)
            if (c != ' ' && c != '\t') return false;
        return true;
    };
    std::string_view line = lines[3];
    if (isBlank(line)) {
        if (lines.size() < 5) return std::nullopt;
        line = lines[4];
    }
    // Eight digit pairs with seven separators take 8 * 2 + 7 = 23 characters. Pair n starts at
    // column 3n; separators and anything after column 22 are ignored.
    if (line.size() < 23) return std::nullopt;
    std::string id;
    for (std::size_t group = 0; group < 8; ++group) {
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = line[group * 3 + k];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            id += text::ToUpperAscii(c);
        }
    }
    return id;
}

}  // namespace tavex::lns
