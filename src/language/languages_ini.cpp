#include "language/languages_ini.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "language/language_state.h"
#include "platform/com/automation_error.h"
#include "platform/profile/profile.h"
#include "platform/registry/c_registry.h"

namespace tavex::language {

namespace {

constexpr std::uint32_t kTypeMismatch = com::MakeUserErrorNumber(13);

// A decimal whole number with an optional sign, nothing else.
std::optional<long long> ParseWholeNumber(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::string ApplicationFolderFile(const std::string& folder, const std::string& fileName) {
    std::string path = folder;
    if (path.size() > 1 && path.back() != '/') path += '/';
    return path + fileName;
}

std::string LanguagesIniPath() {
    return ApplicationFolderFile(platform::CRegistry().MachineSetting(kAppRegistryKey, kApplicationPathValue),
                                 "Languages.ini");
}

LanguageTableResult ReadLanguageTable(const std::string& path) noexcept {
    LanguageTableResult result;
    result.Entries.resize(1);
    try {
        // A missing file reads as an empty count, so it fails here too.
        auto count = ParseWholeNumber(platform::IniRead("NumEntries", "NumberOfLangs", path));
        if (!count) {
            result.Error = path + ": NumberOfLangs in section NumEntries is missing or not a whole number";
            return result;
        }
        const long long n = std::min<long long>(*count, static_cast<long long>(kMaxLanguages));
        for (long long i = 0; i < n; ++i) {
            const std::string section = std::to_string(i);
            LanguageEntry entry;
            entry.LangNameShort = platform::IniRead(section, "LangNameShort", path);
            entry.LangNameLong = platform::IniRead(section, "LangNameLong", path);
            entry.LangNameMenu = platform::IniRead(section, "LangNameMenu", path);
            entry.LangNameDLL = platform::IniRead(section, "LangNameDLL", path);
            entry.LangMenuMan = platform::IniRead(section, "LangMenuMan", path);
            entry.LangNamePDF = platform::IniRead(section, "LangNamePDF", path);
            if (i == 0)
                result.Entries[0] = std::move(entry);
            else
                result.Entries.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        result.Entries.assign(1, LanguageEntry{});
        result.Error = path + ": " + e.what();
    }
    return result;
}

void ReadLanguagesIni() {
    LanguageState& state = Language();
    state.Languages.assign(1, LanguageEntry{});
    // Without the folder the table would be looked for wherever the process happens to run, and the
    // failure would blame the table instead of the installation's registry entry.
    if (platform::CRegistry().MachineSetting(kAppRegistryKey, kApplicationPathValue).empty())
        throw com::AutomationError(kTypeMismatch, "KRB_TAVEX",
                                   std::string("The registry value ") + kApplicationPathValue +
                                       " under HKEY_LOCAL_MACHINE\\" + kAppRegistryKey +
                                       " is missing or empty");
    const std::string path = LanguagesIniPath();
    LanguageTableResult table = ReadLanguageTable(path);
    state.Languages = std::move(table.Entries);
    if (!table.Error.empty()) throw com::AutomationError(kTypeMismatch, "KRB_TAVEX", table.Error);
}

const LanguageEntry* FindLanguage(const std::string& code) {
    for (const LanguageEntry& entry : Language().Languages)
        if (entry.LangNameShort == code) return &entry;
    return nullptr;
}

std::string GetLanguageProgId(const std::string& code) {
    const LanguageEntry* entry = FindLanguage(code);
    return (entry ? entry->LangNameDLL : std::string()) + ".LanguageRes";
}

}  // namespace tavex::language
