/*
 * Turns a REGEDIT4 text into a key tree and a tree back into text. ParseRegFile keeps the key
 * opened by the latest key line and stores the value lines that follow in it; a line it cannot use
 * is noted as a problem and skipped, so the rest still loads. FormatRegFile writes the root's
 * values and then the subkeys depth first, with each value's type and content deciding its written
 * form. Look-ups go by folded names, while keys and values keep the spelling they were first
 * given.
 */
#include "platform/registry/reg_file.h"

#include <cstdio>

#include "text/ascii_case.h"
#include "text/hex_digit.h"

namespace tavex::registry {

namespace {

constexpr std::size_t kMaxKeyNameLength = 255;
// Besides limiting paths, this bounds how deep FormatKey recurses on a tree that came from
// ParseRegFile.
constexpr std::size_t kMaxKeyDepth = 512;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Carriage returns go too, because ParseRegFile splits at "\n" alone and leaves the CR of a CR LF
// file on the line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The loop variable is unsigned on purpose: as a signed char, a byte above 0x7F would be negative
// and count as a control character.
bool HasControl(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Reads a quoted text starting at s[pos] == '"'; only \\ and \" are escapes. pos ends after the
// closing quote. False on a missing closing quote or an unknown escape.
bool ReadQuoted(std::string_view s, std::size_t& pos, std::string& out, std::string& why) {
    out.clear();
    ++pos;
    while (pos < s.size()) {
        char c = s[pos++];
        if (c == '"') return true;
        if (c == '\\') {
            // A backslash at the very end has nothing to escape and is reported as a missing
            // closing quote.
            if (pos >= s.size()) break;
            char e = s[pos++];
            if (e != '\\' && e != '"') {
                why = "unknown escape \\" + std::string(1, e);
                return false;
            }
            out.push_back(e);
        } else {
            out.push_back(c);
        }
    }
    why = "missing closing quote";
    return false;
}

// Reads comma-separated bytes of one or two hex digits, with blanks allowed around them: "1, ff"
// gives 01 and ff. An empty list is valid, but a comma at the end is not, since a digit must
// follow it. On failure out may hold the bytes read so far.
bool ParseHexList(std::string_view s, std::vector<std::uint8_t>& out, std::string& why) {
    out.clear();
    s = Trim(s);
    if (s.empty()) return true;
    std::size_t pos = 0;
    while (true) {
        while (pos < s.size() && IsBlank(s[pos])) ++pos;
        int value = 0, digits = 0;
        while (pos < s.size() && text::HexDigitValue(s[pos]) >= 0) {
            value = value * 16 + text::HexDigitValue(s[pos++]);
            // Refusing the third digit keeps value at 255 or below, so the cast to a byte loses
            // nothing.
            if (++digits > 2) {
                why = "byte with more than two hex digits";
                return false;
            }
        }
        if (digits == 0) {
            why = "bad hex byte list";
            return false;
        }
        out.push_back(static_cast<std::uint8_t>(value));
        while (pos < s.size() && IsBlank(s[pos])) ++pos;
        if (pos == s.size()) return true;
        if (s[pos] != ',') {
            why = "bad hex byte list";
            return false;
        }
        ++pos;
    }
}

std::string HexList(const std::uint8_t* data, std::size_t n) {
    std::string out;
    // Two digits and a comma for each byte; the first byte has no comma, so this is one more than
    // needed.
    out.reserve(n * 3);
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", data[i]);
        if (i) out.push_back(',');
        out += buf;
    }
    return out;
}

// The inverse of ReadQuoted: a\b becomes "a\\b". Control characters pass through unchanged, which
// is why FormatRegValue looks for them in a value before it comes here.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Parses the part after '=' of a value line.
bool ParseValueData(std::string_view data, RegValue& value, std::string& why) {
    // On every failure below, why is set and value keeps what it held before.
    data = Trim(data);
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        std::string text;
        if (!ReadQuoted(data, pos, text, why)) return false;
        if (!Trim(data.substr(pos)).empty()) {
            why = "text after the closing quote";
            return false;
        }
        value = RegValue::Text(std::move(text));
        return true;
    }
    if (data == "-") {
        why = "value deletion is not supported in a registry file";
        return false;
    }
    auto starts = [&](std::string_view p) { return text::StartsWithNoCase(data, p); };
    if (starts("dword:")) {
        std::string_view digits = Trim(data.substr(6));
        // Eight hex digits fill 32 bits exactly, so the sum below cannot overflow. "dword:1f"
        // gives 1 * 16 + 15 = 31.
        if (digits.empty() || digits.size() > 8) {
            why = "dword needs 1 to 8 hex digits";
            return false;
        }
        std::uint32_t n = 0;
        for (char c : digits) {
            int d = text::HexDigitValue(c);
            if (d < 0) {
                why = "dword needs hex digits";
                return false;
            }
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        value = RegValue::Number(n);
        return true;
    }
    // Plain "hex:" stands for REG_BINARY, which is type 3.
    std::uint32_t type = 3;
    std::string_view list;
    if (starts("hex:")) {
        list = data.substr(4);
    } else if (starts("hex(")) {
        std::size_t close = data.find(')');
        // The type digits start at index 4, so a bracket at 4 means no digits and one beyond 12
        // means more than eight. In "hex(2):" the bracket is at 5 and the list starts at 7.
        if (close == std::string_view::npos || close == 4 || close > 12 || close + 1 >= data.size() ||
            data[close + 1] != ':') {
            why = "bad hex(type): prefix";
            return false;
        }
        type = 0;
        for (std::size_t i = 4; i < close; ++i) {
            int d = text::HexDigitValue(data[i]);
            if (d < 0) {
                why = "bad hex(type): prefix";
                return false;
            }
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        list = data.substr(close + 2);
    } else {
        why = "unknown value form";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ParseHexList(list, bytes, why)) return false;
    switch (static_cast<RegType>(type)) {
        case RegType::Sz:
        case RegType::ExpandSz: {
            std::string text(bytes.begin(), bytes.end());
            // Takes off one closing NUL, the counterpart of the one FormatRegValue appends;
            // further NULs belong to the text and stay.
            if (!text.empty() && text.back() == '\0') text.pop_back();
            value.type = static_cast<RegType>(type);
            value.text = std::move(text);
            value.dword = 0;
            value.bytes.clear();
            return true;
        }
        case RegType::Dword:
            if (bytes.size() != 4) {
                why = "hex(4) needs four bytes";
                return false;
            }
            // The bytes come lowest first: 78,56,34,12 gives 0x12345678. The top byte is widened
            // to unsigned before the shift, since in an int it could reach the sign bit.
            value = RegValue::Number(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
            return true;
        // Other types keep their number and raw bytes, so FormatRegValue can write them back as
        // hex(n).
        default:
            value = RegValue::Binary(std::move(bytes), static_cast<RegType>(type));
            return true;
    }
}

// The key line is written even for a key without values, so empty keys survive being saved and
// loaded.
void FormatKey(const RegKey& key, const std::string& path, std::string& out) {
    out += "[" + path + "]\n";
    // The default value has an empty name and is written as @, which ParseRegFile turns back into
    // an empty name.
    for (const auto& [name, value] : key.Values())
        out += (name.empty() ? std::string("@") : Quote(name)) + "=" + FormatRegValue(value) + "\n";
    out += "\n";
    for (const auto& [folded, sub] : key.subkeys) FormatKey(*sub, path + "\\" + sub->name, out);
}

}  // namespace

const char* RootName(Root root) {
    switch (root) {
        case Root::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case Root::CurrentUser:
            return "HKEY_CURRENT_USER";
        case Root::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
    }
    return "";
}

const char* RootFileStem(Root root) {
    switch (root) {
        case Root::LocalMachine:
            return "HKLM";
        case Root::CurrentUser:
            return "HKCU";
        case Root::ClassesRoot:
            return "HKCR";
    }
    return "";
}

// Accepts the long name and the short stem in any case; ParseRegFile narrows this to the long
// name.
std::optional<Root> ParseRootName(std::string_view name) {
    for (Root r : {Root::LocalMachine, Root::CurrentUser, Root::ClassesRoot})
        if (text::EqualNoCase(name, RootName(r)) || text::EqualNoCase(name, RootFileStem(r))) return r;
    return std::nullopt;
}

// Empty pieces are dropped, so "\a\\b\" gives a and b, and an empty path gives no parts and true.
// When a name is too long or the path too deep, parts is left with the pieces before that point.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& parts) {
    parts.clear();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (end - start > kMaxKeyNameLength || parts.size() >= kMaxKeyDepth) return false;
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return true;
}

std::string FormatRegValue(const RegValue& value) {
    char buf[32];
    switch (value.type) {
        // A line break inside quotes would split the value line for the parser, so text with
        // control characters is written as bytes instead: a, line feed, b becomes
        // hex(1):61,0a,62,00.
        case RegType::Sz:
            if (!HasControl(value.text)) return Quote(value.text);
            [[fallthrough]];
        case RegType::ExpandSz: {
            std::string bytes = value.text;
            bytes.push_back('\0');
            std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(value.type));
            return buf + HexList(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        }
        case RegType::Dword:
            std::snprintf(buf, sizeof buf, "dword:%08x", value.dword);
            return buf;
        case RegType::Binary:
            return "hex:" + HexList(value.bytes.data(), value.bytes.size());
        default:
            std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(value.type));
            return buf + HexList(value.bytes.data(), value.bytes.size());
    }
}

// The child stays owned by this key. It can be changed even through a const key, because constness
// does not pass through the owning pointer.
RegKey* RegKey::Find(std::string_view subkey) const {
    auto it = subkeys.find(text::FoldCase(subkey));
    return it == subkeys.end() ? nullptr : it->second.get();
}

// The first spelling wins: asking for "ABC" after "abc" returns the existing key, still named
// "abc". Adding subkeys does not move existing ones, as each is allocated on its own, so
// ParseRegFile can hold on to a reference.
RegKey& RegKey::FindOrCreate(const std::string& subkey) {
    auto& slot = subkeys[text::FoldCase(subkey)];
    if (!slot) {
        slot = std::make_unique<RegKey>();
        slot->name = subkey;
    }
    return *slot;
}

// The pointer looks into the value vector, so use it before the next SetValue or RemoveValue on
// this key.
const RegValue* RegKey::FindValue(std::string_view valueName) const {
    auto it = valueIndex_.find(text::FoldCase(valueName));
    return it == valueIndex_.end() ? nullptr : &values_[it->second].second;
}

void RegKey::SetValue(const std::string& valueName, RegValue value) {
    // The size before the append is the new value's position. For a known name nothing is added,
    // and the value is replaced at its old place under its first spelling.
    auto [it, added] = valueIndex_.try_emplace(text::FoldCase(valueName), values_.size());
    if (added)
        values_.emplace_back(valueName, std::move(value));
    else
        values_[it->second].second = std::move(value);
}

bool RegKey::RemoveValue(std::string_view valueName) {
    auto it = valueIndex_.find(text::FoldCase(valueName));
    if (it == valueIndex_.end()) return false;
    // Read the position before the erase, which ends the iterator.
    const std::size_t place = it->second;
    valueIndex_.erase(it);
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(place));
    // Erasing moves the later values down by one, so their positions must follow: with a, b, c at
    // 0, 1, 2, removing a leaves b at 0 and c at 1.
    for (auto& [folded, at] : valueIndex_)
        if (at > place) --at;
    return true;
}

// Frees the whole subtree, so pointers got from Find for anything in it are dead afterwards.
bool RegKey::RemoveSubkey(std::string_view subkey) {
    return subkeys.erase(text::FoldCase(subkey)) > 0;
}

// Always returns a tree, so the caller has to look at the problems to learn whether lines were
// left out. A key named twice collects the values of both places, and a value given twice keeps
// the later data.
RegFileParse ParseRegFile(std::string_view text, Root root) {
    RegFileParse result;
    result.tree.name = RootName(root);
    RegKey* current = nullptr;
    bool headerSeen = false;
    std::size_t lineNo = 0, pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    auto problem = [&](std::size_t line, const std::string& why) {
        // At most 101 entries result: a hundred problems and one closing note.
        if (result.problems.size() < 100)
            result.problems.push_back("line " + std::to_string(line) + ": " + why);
        else if (result.problems.size() == 100)
            result.problems.push_back("further problems left out");
    };
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        pos = end + 1;
        // Continuation lines are counted as well, so the numbers in later messages stay right.
        ++lineNo;
        return true;
    };
    std::string_view raw;
    std::vector<std::string> parts;
    while (nextLine(raw)) {
        // Kept because joining continuation lines moves lineNo on; a problem is reported at the
        // line where the value began.
        std::size_t firstLine = lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        // Only the first line that is neither blank nor a comment is tested. If it is not the
        // header, that is noted and the line is then parsed like any other, so a file without a
        // header still loads.
        if (!headerSeen) {
            headerSeen = true;
            if (line == "REGEDIT4") continue;
            problem(firstLine, "the file does not start with REGEDIT4");
        }
        if (line.front() == '[') {
            // Cleared before any check, so values after a refused key line are reported as outside
            // any key and do not land in the previous one.
            current = nullptr;
            if (line.back() != ']') {
                problem(firstLine, "key line without closing ]");
                continue;
            }
            std::string_view path = line.substr(1, line.size() - 2);
            if (!path.empty() && path.front() == '-') {
                problem(firstLine, "key deletion is not supported in a registry file");
                continue;
            }
            std::size_t slash = path.find('\\');
            std::string_view rootPart = path.substr(0, slash);
            auto r = ParseRootName(rootPart);
            // The last test refuses the short stems that ParseRootName accepts: [HKLM\a] is a
            // problem, [HKEY_LOCAL_MACHINE\a] is not.
            if (!r || *r != root || !text::EqualNoCase(rootPart, RootName(root))) {
                problem(firstLine, std::string("key not under ") + RootName(root));
                continue;
            }
            std::string_view rest =
                slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (!SplitKeyPath(rest, parts) || HasControl(rest)) {
                problem(firstLine, "bad key path");
                continue;
            }
            RegKey* key = &result.tree;
            // Creates missing parents on the way. A key line with the root alone has no parts, so
            // its values go to the tree's top.
            for (const auto& p : parts) key = &key->FindOrCreate(p);
            current = key;
            continue;
        }
        if (line.front() != '"' && line.front() != '@') {
            problem(firstLine, "line not understood");
            continue;
        }
        std::string name, why;
        std::size_t at = 0;
        if (line.front() == '@') {
            at = 1;
        } else if (!ReadQuoted(line, at, name, why)) {
            problem(firstLine, "value name: " + why);
            continue;
        }
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size() || line[at] != '=') {
            problem(firstLine, "value line without =");
            continue;
        }
        std::string data(Trim(line.substr(at + 1)));
        // Continuation lines of a hex list end with a backslash.
        if (text::StartsWithNoCase(data, "hex")) {
            // Joins "hex:01,\" and "  02" to "hex:01,02". Quoted text begins with a quote, so a
            // backslash in it is not taken for a continuation.
            while (!data.empty() && data.back() == '\\') {
                data.pop_back();
                std::string_view more;
                if (!nextLine(more)) break;
                data += Trim(more);
                if (data.size() > (std::size_t{64} << 20)) break;
            }
        }
        // Tested only after the continuation lines are consumed; otherwise each of them would be
        // read as a line of its own and reported again.
        if (!current) {
            problem(firstLine, "value outside any key");
            continue;
        }
        RegValue value;
        if (!ParseValueData(data, value, why)) {
            problem(firstLine, why);
            continue;
        }
        current->SetValue(name, std::move(value));
    }
    return result;
}

// The root's key line appears only when the root has values, so an empty tree gives just the
// header.
std::string FormatRegFile(const RegKey& tree, Root root) {
    std::string out = "REGEDIT4\n\n";
    if (!tree.Values().empty()) {
        out += std::string("[") + RootName(root) + "]\n";
        for (const auto& [name, value] : tree.Values())
            out += (name.empty() ? std::string("@") : Quote(name)) + "=" + FormatRegValue(value) + "\n";
        out += "\n";
    }
    for (const auto& [folded, sub] : tree.subkeys)
        FormatKey(*sub, std::string(RootName(root)) + "\\" + sub->name, out);
    return out;
}

}  // namespace tavex::registry
