#include "platform/profile/profile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/registry/ascii_case.h"

namespace tavex::platform {

namespace {

constexpr std::size_t kIniReadLimit = 254;  // a buffer of 255 characters with its NUL
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{64} << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ProfileValueFromText(std::string_view text, std::string_view section, std::string_view key) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string_view wantSection = Trim(section);
    std::string_view wantKey = Trim(key);
    bool inSection = false, sectionSeen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.rfind(']');
            if (close == std::string_view::npos) continue;  // not a section line
            if (inSection) return "";                       // the first section of that name ended
            std::string_view name = Trim(line.substr(1, close - 1));
            if (!sectionSeen && EqualNoCase(name, wantSection)) inSection = sectionSeen = true;
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (!EqualNoCase(Trim(line.substr(0, eq)), wantKey)) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return "";
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key) {
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return "";
        auto size = std::filesystem::file_size(file, ec);
        if (ec || size > kMaxFileSize) return "";
        std::ifstream in(file, std::ios::binary);
        if (!in) return "";
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ProfileValueFromText(text, section, key);
    } catch (...) {
        return "";
    }
}

std::string IniRead(const std::string& section, const std::string& key, const std::string& file) {
    std::string value = ReadProfileString(file, section, key);
    std::size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    if (value.size() > kIniReadLimit) value.resize(kIniReadLimit);
    return value;
}

}  // namespace tavex::platform
