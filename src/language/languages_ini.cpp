#include "language/languages_ini.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "language/language_state.h"
#include "platform/com/automation_error.h"
#include "platform/profile/profile.h"
#include "platform/registry/c_registry.h"
#include "text/app_registry_key.h"

namespace tavex::language {

namespace {

constexpr std::uint32_t kTypeMismatch = com::MakeUserErrorNumber(13);

// The count as a whole number: a decimal number with an optional sign and at most one decimal mark
// ("." or ","), rounded to the nearest whole number, halves to the even one ("2.0" is 2, "2.5" is
// 2). A text that is no number, or one too large, gives nothing.
std::optional<long long> ParseWholeNumber(const std::string& text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const std::size_t mark = body.find_first_of(".,");
    const std::string_view whole = body.substr(0, mark);
    const std::string_view fraction =
        mark == std::string_view::npos ? std::string_view{} : body.substr(mark + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!digitsOnly(whole) || !digitsOnly(fraction)) return std::nullopt;
    long long value = 0;
    if (!whole.empty()) {
        auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
        if (ec != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    }
    // Rounding looks only at the fraction's digits: above, below or exactly one half.
    const std::size_t firstNonZeroAfterFive =
        fraction.size() > 1 ? fraction.find_first_not_of('0', 1) : std::string_view::npos;
    const bool up =
        !fraction.empty() &&
        (fraction[0] > '5' ||
         (fraction[0] == '5' && (firstNonZeroAfterFive != std::string_view::npos || value % 2 == 1)));
    if (up) {
        if (value == std::numeric_limits<long long>::max()) return std::nullopt;
        ++value;
    }
    return negative ? -value : value;
}

}  // namespace

std::string ApplicationFolderFile(const std::string& folder, const std::string& fileName) {
    std::string path = folder;
    if (path.size() > 1 && path.back() != '/') path += '/';
    return path + fileName;
}

std::string LanguagesIniPath() {
    return ApplicationFolderFile(
        registry::CRegistry().MachineSetting(text::kAppRegistryKey, kApplicationPathValue), "Languages.ini");
}

LanguageTableResult ReadLanguageTable(const std::string& path) noexcept {
    LanguageTableResult result;
    result.Entries.resize(1);
    try {
        // Read once for every key of the table.
        const profile::IniFile ini = profile::IniFile::Read(path);
        if (!ini.Problem().empty()) {
            result.Error = ini.Problem();
            return result;
        }
        // A missing file reads as an empty count, so it fails here too.
        auto count = ParseWholeNumber(ini.IniValue("NumEntries", "NumberOfLangs"));
        if (!count) {
            result.Error = path + ": NumberOfLangs in section NumEntries is missing or not a whole number";
            return result;
        }
        const long long n = std::min<long long>(*count, static_cast<long long>(kMaxLanguages));
        for (long long i = 0; i < n; ++i) {
            const std::string section = std::to_string(i);
            LanguageEntry entry;
            entry.LangNameShort = ini.IniValue(section, "LangNameShort");
            entry.LangNameLong = ini.IniValue(section, "LangNameLong");
            entry.LangNameMenu = ini.IniValue(section, "LangNameMenu");
            entry.LangNameDLL = ini.IniValue(section, "LangNameDLL");
            entry.LangMenuMan = ini.IniValue(section, "LangMenuMan");
            entry.LangNamePDF = ini.IniValue(section, "LangNamePDF");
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

void ReadLanguagesIni(LanguageState& state) {
    state.Languages.assign(1, LanguageEntry{});
    // Without the folder the table would be looked for wherever the process happens to run, and the
    // failure would blame the table instead of the installation's registry entry.
    if (registry::CRegistry().MachineSetting(text::kAppRegistryKey, kApplicationPathValue).empty())
        throw com::AutomationError(kTypeMismatch, "KRB_TAVEX",
                                   std::string("The registry value ") + kApplicationPathValue +
                                       " under HKEY_LOCAL_MACHINE\\" + text::kAppRegistryKey +
                                       " is missing or empty");
    const std::string path = LanguagesIniPath();
    LanguageTableResult table = ReadLanguageTable(path);
    state.Languages = std::move(table.Entries);
    if (!table.Error.empty()) throw com::AutomationError(kTypeMismatch, "KRB_TAVEX", table.Error);
}

const LanguageEntry* FindLanguage(const LanguageState& state, const std::string& code) {
    for (const LanguageEntry& entry : state.Languages)
        if (entry.LangNameShort == code) return &entry;
    return nullptr;
}

std::string GetLanguageProgId(const LanguageState& state, const std::string& code) {
    const LanguageEntry* entry = FindLanguage(state, code);
    return (entry ? entry->LangNameDLL : std::string()) + ".LanguageRes";
}

}  // namespace tavex::language
