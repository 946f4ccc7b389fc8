/*
 * Converts the catalogue index between its text form and CatalogIndex, and decides whether a
 * registered set serves a program ID. Parsing takes the text line by line, splits each line at its
 * tabs and keeps it only if its fields pass the checks. Matching compares as many leading digits
 * as the scope calls for.
 */
#include "platform/catalog/catalog_index.h"

#include <cctype>

#include "text/ascii_case.h"

namespace tavex::catalog {
namespace {

// Empty fields are kept: a line with n tabs gives n + 1 fields, and an empty line gives one empty
// field. The views point into line, so they must not outlive its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
        if (tab == line.npos) return fields;
        start = tab + 1;
    }
}

std::optional<std::int32_t> ParseScope(std::string_view text) {
    // Exactly one digit is accepted, so "", "03" and "7" all give nullopt.
    if (text.size() != 1 || text[0] < '0' || text[0] > '6') return std::nullopt;
    return text[0] - '0';
}

bool HasControlCharacters(std::string_view text) {
    // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and count as
    // control characters.
    for (unsigned char c : text)
        if (c < 0x20) return true;
    return false;
}

}  // namespace

bool IsProgramIdTemplate(std::string_view text) {
    if (text.size() != 16) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

int SignificantDigits(std::int32_t scope) {
    switch (scope) {
        case 3:
            return 6;
        case 4:
            return 10;
        case 5:
            return 12;
        case 6:
            return 16;
        default:
            return 0;
    }
}

bool TemplateMatches(std::string_view entryTemplate, std::int32_t scope, std::string_view programId) {
    // Scope 4 compares the first 10 digits without regard to case. Scopes 0 to 2 compare none, so
    // they match every program ID.
    const auto digits = static_cast<std::size_t>(SignificantDigits(scope));
    if (entryTemplate.size() < digits || programId.size() < digits) return false;
    return text::EqualNoCase(entryTemplate.substr(0, digits), programId.substr(0, digits));
}

CatalogIndex ParseCatalogIndex(std::string_view text, std::vector<int>* skippedLines) {
    CatalogIndex index;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        auto line = text.substr(start, end == text.npos ? text.npos : end - start);
        start = end == text.npos ? text.size() : end + 1;
        // Counted before blank and comment lines are skipped, so the reported numbers are those of
        // the file.
        ++number;
        // Accepts files with CR LF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = SplitTabs(line);
        bool used = false;
        if (fields[0] == "dir" && fields.size() == 2 && !fields[1].empty() &&
            !HasControlCharacters(fields[1])) {
            index.directories.emplace_back(fields[1]);
            used = true;
        } else if (fields[0] == "set" && fields.size() == 4 && IsProgramIdTemplate(fields[1]) &&
                   !fields[3].empty() && !HasControlCharacters(fields[3])) {
            // A bad scope leaves used false, so the line is reported as skipped.
            if (auto scope = ParseScope(fields[2])) {
                index.sets.push_back({std::string(fields[1]), *scope, std::string(fields[3])});
                used = true;
            }
        }
        if (!used && skippedLines) skippedLines->push_back(number);
    }
    return index;
}

// Writes the line forms that ParseCatalogIndex reads, without escaping: a path must hold no tab or
// line break. Only directories and sets are written, so other comments of an earlier file do not
// survive a rewrite.
std::string FormatCatalogIndex(const CatalogIndex& index) {
    std::string text = "# tavex resource catalogue\n";
    for (const auto& dir : index.directories) text += "dir\t" + dir + "\n";
    for (const auto& set : index.sets)
        text += "set\t" + set.programIdTemplate + "\t" + std::to_string(set.scope) + "\t" + set.path + "\n";
    return text;
}

}  // namespace tavex::catalog
