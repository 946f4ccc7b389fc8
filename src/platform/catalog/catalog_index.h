#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::catalog {

// One registered resource-file set: the program-ID template and scope it serves and the path of
// the set without extension.
struct ResourceSetEntry {
    std::string programIdTemplate;  // 16 hex digits
    std::int32_t scope = 0;         // 0 to 6
    std::string path;
};

// The catalogue index file (<catalogue folder>/catalog.idx): one line per registered directory and
// per resource-file set, fields separated by tabs:
//   dir<TAB><directory>
//   set<TAB><program-ID template><TAB><scope><TAB><path without extension>
// Blank lines and lines starting with "#" are ignored.
struct CatalogIndex {
    std::vector<std::string> directories;
    std::vector<ResourceSetEntry> sets;
};

inline constexpr std::string_view kIndexFileName = "catalog.idx";

// Reads an index text. Malformed lines are skipped; the result lists the numbers (from 1) of the
// skipped lines. Never throws.
CatalogIndex ParseCatalogIndex(std::string_view text, std::vector<int>* skippedLines = nullptr);
std::string FormatCatalogIndex(const CatalogIndex& index);

bool IsProgramIdTemplate(std::string_view text);

// Number of leading program-ID digits a resource scope compares: the scopes 0 to 2 are standard
// resources for every device, 3 adds the manufacturer, 4 the device class, 5 the usage, 6 the
// whole ID.
int SignificantDigits(std::int32_t scope);
// Whether a set registered under entryTemplate at that scope serves the program ID.
bool TemplateMatches(std::string_view entryTemplate, std::int32_t scope, std::string_view programId);

}  // namespace tavex::catalog
