/*
 * Looks up values in INI texts in two ways. IniFile scans the text once to record where the first
 * section of each folded name begins and ends, and a look-up then scans just that span;
 * ProfileValueFromText walks from the top and stops where the first matching section ends. Both
 * use the same line walker and the same section and key parsing, so a change there reaches both.
 * The choice of the section is coded twice and has to be kept in step.
 */
#include "platform/profile/profile.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/env/file_env.h"
#include "text/ascii_case.h"

namespace tavex::profile {

namespace {

constexpr std::size_t kIniReadLimit = 254;  // a buffer of 255 characters with its NUL
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Walks the lines of a text, each trimmed; `start` is where the line began.
class Lines {
  public:
    explicit Lines(std::string_view text, std::size_t pos = 0) : text_(text), pos_(pos) {}
    // A CR LF pair ends a line at the CR and then yields an empty line, which matches neither a
    // section nor a key, so CR, LF and CR LF files read alike. In "a=1\r\nb=2" the lines start at
    // 0, 4 and 5.
    bool Next(std::string_view& line, std::size_t& start) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) end = text_.size();
        start = pos_;
        line = Trim(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return true;
    }
    // After a last line without a line break pos_ is one past the text, so it is clamped to keep a
    // span's begin from passing its end.
    std::size_t Position() const { return std::min(pos_, text_.size()); }

  private:
    std::string_view text_;
    std::size_t pos_;
};

// The name of a section line ("[ name ]"), or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The last bracket closes the name: "[a]b]" names "a]b", and text after that bracket is
    // ignored.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The value of a key line whose name is `key`, quotes taken off, or nothing.
std::optional<std::string_view> KeyValue(std::string_view line, std::string_view key) {
    // A line such as "[a=1" has no closing bracket and so is no section, but it is no key line
    // either.
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    // The first "=" splits the line, so a value may hold more of them: a="b=c" gives b=c.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !text::EqualNoCase(Trim(line.substr(0, eq)), key))
        return std::nullopt;
    // The size test keeps a lone quote as it is. One pair of quotes comes off after trimming, so
    // blanks inside the quotes stay.
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Without this skip a section line right after the byte order mark would not begin with "[" and
// would be missed.
std::size_t BodyStart(std::string_view text) {
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

std::string CutForIniRead(std::string value) {
    const std::size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    if (value.size() > kIniReadLimit) value.resize(kIniReadLimit);
    return value;
}

}  // namespace

// Even an empty object points to a text and a map, so Value needs no null test.
IniFile::IniFile()
    : text_(std::make_shared<const std::string>()),
      sections_(std::make_shared<const std::unordered_map<std::string, Span>>()) {}

IniFile IniFile::FromText(std::string text) {
    IniFile ini;
    auto owned = std::make_shared<const std::string>(std::move(text));
    auto sections = std::make_shared<std::unordered_map<std::string, Span>>();
    // The view looks into the string that the shared pointer holds; moving the pointer later
    // leaves that string in place.
    const std::string_view all = *owned;
    Lines lines(all, BodyStart(all));
    Span* open = nullptr;  // the section whose lines are being passed, when it is the first of its name
    std::string_view line;
    std::size_t start = 0;
    while (lines.Next(line, start)) {
        const auto name = SectionName(line);
        if (!name) continue;
        // Any section line ends the open section, whatever its name. In "[a]\nx=1\n[b]\n" section
        // a spans offsets 4 to 8.
        if (open) open->end = start;
        open = nullptr;
        // The end of the text stands as the section's end until another section line follows.
        // try_emplace leaves an earlier section of the same name alone, so the lines of a repeated
        // section belong to no span.
        auto [it, added] = sections->try_emplace(text::FoldCase(*name), Span{lines.Position(), all.size()});
        // The pointer stays good while more names are added, because unordered_map does not move
        // its elements when it grows.
        if (added) open = &it->second;
    }
    ini.text_ = std::move(owned);
    ini.sections_ = std::move(sections);
    return ini;
}

IniFile IniFile::Read(const std::string& file, env::FileEnv* env) {
    env::FileEnv& layer = env ? *env : *env::FileEnv::Default();
    std::string text;
    const env::IoStatus status = layer.ReadFile(file, kMaxFileSize, text);
    if (status) return FromText(std::move(text));
    IniFile ini;
    if (status.error == EFBIG)
        ini.problem_ = file + " is too large: above " + std::to_string(kMaxFileSize >> 20) + " MB";
    else if (status.error != ENOENT && status.error != ENOTDIR)
        ini.problem_ = status.Text();
    return ini;
}

std::string IniFile::Value(std::string_view section, std::string_view key) const {
    // The name must be folded just as FromText folds it, or the map look-up misses.
    const auto it = sections_->find(text::FoldCase(Trim(section)));
    if (it == sections_->end()) return "";
    const std::string_view wantKey = Trim(key);
    // The view is cut at the section's end but not at its start, since begin is an offset into the
    // whole text.
    Lines lines(std::string_view(*text_).substr(0, it->second.end), it->second.begin);
    std::string_view line;
    std::size_t start = 0;
    // An empty value is still a match: "k=" returns "" and a later "k=1" is not reached.
    while (lines.Next(line, start))
        if (const auto value = KeyValue(line, wantKey)) return std::string(*value);
    return "";
}

std::string IniFile::IniValue(std::string_view section, std::string_view key) const {
    return CutForIniRead(Value(section, key));
}

std::string ProfileValueFromText(std::string_view text, std::string_view section, std::string_view key) {
    const std::string_view wantSection = Trim(section);
    const std::string_view wantKey = Trim(key);
    bool inSection = false, sectionSeen = false;
    Lines lines(text, BodyStart(text));
    std::string_view line;
    std::size_t start = 0;
    while (lines.Next(line, start)) {
        if (const auto name = SectionName(line)) {
            if (inSection) return "";  // the first section of that name ended
            if (!sectionSeen && text::EqualNoCase(*name, wantSection)) inSection = sectionSeen = true;
            continue;
        }
        if (!inSection) continue;
        if (const auto value = KeyValue(line, wantKey)) return std::string(*value);
    }
    return "";
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key) {
    // An exception on the way, such as a failed allocation, ends as "", just like a missing value.
    try {
        return IniFile::Read(file).Value(section, key);
    } catch (...) {
        return "";
    }
}

std::string IniRead(const std::string& section, const std::string& key, const std::string& file) {
    return CutForIniRead(ReadProfileString(file, section, key));
}

}  // namespace tavex::profile
