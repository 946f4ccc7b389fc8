#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "language/language_entry.h"

namespace tavex::language {

struct LanguageState;

// The language menu has ten items, so only the first ten sections of the table are used.
inline constexpr std::size_t kMaxLanguages = 10;

// folder + "/" + fileName, the "/" left out when the folder is at most one character long or
// already ends in "/" (an empty folder gives the bare file name).
std::string ApplicationFolderFile(const std::string& folder, const std::string& fileName);

// Languages.ini in the folder that Application_Path under the application key names.
std::string LanguagesIniPath();

struct LanguageTableResult {
    std::vector<LanguageEntry> Entries;  // always at least one entry
    std::string Error;                   // empty when NumberOfLangs was a whole number
};

// Reads a language table file, once. Never throws: a missing file or a NumberOfLangs that is missing
// or not a whole number, and a file that is too large or cannot be read, give one empty entry and an
// error text; a count of 0 or less gives one empty entry; at most kMaxLanguages sections are read.
LanguageTableResult ReadLanguageTable(const std::string& path) noexcept;

// Rebuilds Languages from LanguagesIniPath(). On a bad table, or when Application_Path is missing or
// empty (then nothing is read), Languages keeps one empty entry and com::AutomationError (type
// mismatch) goes to the caller.
void ReadLanguagesIni(LanguageState& state);

// The first entry whose code equals `code` exactly, or nullptr.
const LanguageEntry* FindLanguage(const LanguageState& state, const std::string& code);

// LangNameDLL of the first entry with this code followed by ".LanguageRes"; ".LanguageRes" alone
// (which no class answers to) when no entry has the code.
std::string GetLanguageProgId(const LanguageState& state, const std::string& code);

}  // namespace tavex::language
