/*
 * Converts property formats and property values between text and typed form, and decides whether a
 * value text fits its format. A PropertyFormat comes from a factory or from ParsePropertyFormat,
 * which reads what ToText writes; CheckValueText then picks the check for its kind. The checks
 * rest on a few strict helpers: SplitSingleBlanks cuts a text into fields, ParseWhole and
 * ParseDecimalText turn fields into numbers, and malformed text comes back as nullopt or false. An
 * array value goes through SplitElements first, because the checks look at one element at a time.
 * Nothing here keeps state between calls.
 */
#include "platform/lns/property_format.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "text/hex_digit.h"

namespace tavex::lns {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Fields separated by exactly one blank, with none at either end.
std::optional<std::vector<std::string_view>> SplitSingleBlanks(std::string_view text) {
    // The views point into the caller's buffer and are valid only as long as that text is.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto blank = text.find(' ', start);
        const auto field = text.substr(start, blank == std::string_view::npos ? text.npos : blank - start);
        // An empty field means a blank at either end, two blanks in a row or an empty text.
        // Success therefore implies at least one field, which ParsePropertyFormat relies on when
        // it reads f.front().
        if (field.empty()) return std::nullopt;
        fields.push_back(field);
        if (blank == std::string_view::npos) return fields;
        start = blank + 1;
    }
}

// A signed whole number of at most nine digits.
std::optional<long> ParseWhole(std::string_view text) {
    bool negative = false;
    // The sign goes before the length check, so "-999999999" still counts as nine digits, while a
    // lone "-" leaves nothing and fails.
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Nine digits reach 999999999 at most, below 2147483647, so the sum below cannot overflow even
    // where long has 32 bits.
    if (text.empty() || text.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A decimal number with exactly `decimals` fraction digits.
std::optional<double> ParseFixed(std::string_view text, int decimals) {
    const auto mark = text.find_first_of(".,");
    // Only the number of characters after the mark is settled here: "100.0" has size 5 and its
    // mark at 3, so 5 - 3 - 1 = 1. ParseDecimalText then refuses whatever is not a digit, such as
    // a second mark.
    if (mark == std::string_view::npos || text.size() - mark - 1 != static_cast<std::size_t>(decimals))
        return std::nullopt;
    return ParseDecimalText(text, decimals);
}

constexpr std::array<std::string_view, 6> kSettingWords{"SET_OFF",   "SET_ON",  "SET_NO_FUNC",
                                                        "SET_STATE", "SET_NUL", "SET_STOP"};
constexpr std::array<std::string_view, 6> kOccupancyWords{"OC_NUL",    "OC_OCCUPIED", "OC_UNOCCUPIED",
                                                          "OC_BYPASS", "OC_STANDBY",  "OC_NO_FUNC"};

bool IsListOf(std::string_view text, int count, std::string_view allowed) {
    // A count below 1 matches no list, and stopping here keeps a negative count from becoming a
    // huge size_t in the comparison below.
    if (count <= 0) return false;
    auto fields = SplitSingleBlanks(text);
    if (!fields || fields->size() != static_cast<std::size_t>(count)) return false;
    for (auto field : *fields)
        if (field.size() != 1 || allowed.find(field.front()) == std::string_view::npos) return false;
    return true;
}

std::string FormatNumber(double value) {
    char buffer[64];
    // Six fraction digits are as many as ParsePropertyFormat reads for a bound, so a bound with up
    // to six decimals survives being stored and read back.
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The loop above stops at the point, so zeros of the whole part stay: "100.000000" becomes
    // "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0000001 prints as "-0.000000" and is cut to "-0"; the sign
    // is dropped so that zero has one text.
    if (text == "-0") text = "0";
    return text;
}

std::optional<int> ParseCount(std::string_view text, int min, int max) {
    auto value = ParseWhole(text);
    // The range is compared while the value is still a long, so the cast to int below cannot lose
    // anything.
    if (!value || *value < min || *value > max) return std::nullopt;
    return static_cast<int>(*value);
}

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    // substr shortens the length to what is there, so a text shorter than the prefix just compares
    // unequal. On failure the caller's view is left as it was.
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

// The factories store their arguments unchecked. ToText writes them as they are, so they must lie
// within the ranges ParsePropertyFormat accepts if the stored text is to be readable again.
PropertyFormat PropertyFormat::Number(double min, double max, int decimals) {
    PropertyFormat f;
    f.kind = FormatKind::Number;
    f.min = min;
    f.max = max;
    f.decimals = decimals;
    return f;
}
PropertyFormat PropertyFormat::Setting() {
    // Only kind is given; the other members keep their defaults, so this equals the format parsed
    // from "setting".
    return {FormatKind::SettingText};
}
PropertyFormat PropertyFormat::Switch() {
    return {FormatKind::SwitchState};
}
PropertyFormat PropertyFormat::Occupancy() {
    return {FormatKind::OccupancyWord};
}
PropertyFormat PropertyFormat::Flags(int count) {
    PropertyFormat f{FormatKind::FlagList};
    f.count = count;
    return f;
}
PropertyFormat PropertyFormat::Digits(int count) {
    PropertyFormat f{FormatKind::DigitList};
    f.count = count;
    return f;
}
PropertyFormat PropertyFormat::NvType() {
    return {FormatKind::NvTypeSpec};
}
PropertyFormat PropertyFormat::Raw(int length) {
    PropertyFormat f{FormatKind::RawBytes};
    // The same count member serves several kinds: list length for Flags and Digits, exact byte
    // count here, and an upper limit in Text, where 0 means no limit.
    f.count = length;
    return f;
}
PropertyFormat PropertyFormat::Text(int maxLength) {
    PropertyFormat f{FormatKind::PlainText};
    f.count = maxLength;
    return f;
}
PropertyFormat PropertyFormat::Array(int n) const {
    // Works on a copy, so the format it is called on stays as it is and one element format can
    // serve several array sizes.
    PropertyFormat f = *this;
    f.elements = n;
    return f;
}

std::string PropertyFormat::ToText() const {
    std::string text;
    // The leading words and the order of the arguments must match ParsePropertyFormat. Number(0,
    // 100, 1) gives "number 0 100 1", and Flags(8).Array(4) gives "flags 8 x4".
    switch (kind) {
        case FormatKind::Number:
            text = "number " + FormatNumber(min) + " " + FormatNumber(max) + " " + std::to_string(decimals);
            break;
        case FormatKind::SettingText:
            text = "setting";
            break;
        case FormatKind::SwitchState:
            text = "switch";
            break;
        case FormatKind::OccupancyWord:
            text = "occupancy";
            break;
        case FormatKind::FlagList:
            text = "flags " + std::to_string(count);
            break;
        case FormatKind::DigitList:
            text = "digits " + std::to_string(count);
            break;
        case FormatKind::NvTypeSpec:
            text = "nvtype";
            break;
        case FormatKind::RawBytes:
            text = "raw " + std::to_string(count);
            break;
        case FormatKind::PlainText:
            text = "text " + std::to_string(count);
            break;
    }
    // A single element is the default when parsing, so the suffix is left out; "switch x1" is
    // accepted as input but comes back as "switch".
    if (elements != 1) text += " x" + std::to_string(elements);
    return text;
}

std::optional<PropertyFormat> ParsePropertyFormat(std::string_view text) {
    if (text.size() > 200) return std::nullopt;
    auto fields = SplitSingleBlanks(text);
    if (!fields) return std::nullopt;
    auto& f = *fields;
    PropertyFormat format;
    // The suffix is taken off first so that the argument counts below do not include it. At least
    // two fields are required, so the format word itself is never removed.
    if (f.size() >= 2 && f.back().size() >= 2 && f.back().front() == 'x') {
        auto n = ParseCount(f.back().substr(1), 1, 255);
        if (!n) return std::nullopt;
        format.elements = *n;
        f.pop_back();
    }
    const auto word = f.front();
    const auto arguments = f.size() - 1;
    // Both lambdas capture by reference and fill the shared format, which already holds the
    // element count, so that count is part of what they return.
    auto single = [&](FormatKind kind) -> std::optional<PropertyFormat> {
        if (arguments != 0) return std::nullopt;
        format.kind = kind;
        return format;
    };
    auto counted = [&](FormatKind kind, int min, int max) -> std::optional<PropertyFormat> {
        if (arguments != 1) return std::nullopt;
        // f[1] exists because exactly one argument was required just above.
        auto n = ParseCount(f[1], min, max);
        if (!n) return std::nullopt;
        format.kind = kind;
        format.count = *n;
        return format;
    };
    if (word == "setting") return single(FormatKind::SettingText);
    if (word == "switch") return single(FormatKind::SwitchState);
    if (word == "occupancy") return single(FormatKind::OccupancyWord);
    if (word == "nvtype") return single(FormatKind::NvTypeSpec);
    if (word == "flags") return counted(FormatKind::FlagList, 1, 64);
    if (word == "digits") return counted(FormatKind::DigitList, 1, 64);
    if (word == "raw") {
        // Raw values are whole byte blocks; an array of them has no text form.
        if (format.elements != 1) return std::nullopt;
        return counted(FormatKind::RawBytes, 1, 1024);
    }
    if (word == "text") return counted(FormatKind::PlainText, 0, 65535);
    if (word == "number" && arguments == 3) {
        // Six decimals is the most FormatNumber writes, and the bounds may use "." or "," like any
        // value text.
        auto min = ParseDecimalText(f[1], 6);
        auto max = ParseDecimalText(f[2], 6);
        auto decimals = ParseCount(f[3], 0, 6);
        // Bounds of at most nine whole digits keep their text form exact (fifteen digits in all).
        constexpr double kLimit = 999999999;
        // Equal bounds are allowed and describe a single permitted value. The null checks come
        // first, since the comparisons after them dereference the results.
        if (!min || !max || !decimals || *min > *max || std::fabs(*min) > kLimit || std::fabs(*max) > kLimit)
            return std::nullopt;
        format.kind = FormatKind::Number;
        format.min = *min;
        format.max = *max;
        format.decimals = *decimals;
        return format;
    }
    // Reached for an unknown word and also for "number" with other than three arguments.
    return std::nullopt;
}

std::optional<double> ParseDecimalText(std::string_view text, int maxDecimals) {
    // 19 characters leave room for a minus sign and 18 more; the second length check applies the
    // 18 to unsigned text as well.
    if (text.empty() || text.size() > 19) return std::nullopt;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // At most 18 digits can follow, so the whole number stays below 10^18 and fits in 64 signed
    // bits.
    if (text.size() > 18) return std::nullopt;
    // All digits as one whole number, then one division: the nearest double to the decimal text.
    std::int64_t digits = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits = digits * 10 + (text[i] - '0');
    // At least one digit must stand before the mark, so ".5" is refused.
    if (i == 0) return std::nullopt;
    int fractionDigits = 0;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',') return std::nullopt;
        const auto fraction = text.substr(i + 1);
        // A mark with nothing after it, as in "5.", is refused. A maxDecimals of zero or less
        // permits no fraction, which leaves whole numbers only.
        if (fraction.empty() || fraction.size() > static_cast<std::size_t>(std::max(maxDecimals, 0)))
            return std::nullopt;
        for (char c : fraction) {
            if (!IsDigit(c)) return std::nullopt;
            digits = digits * 10 + (c - '0');
        }
        fractionDigits = static_cast<int>(fraction.size());
    }
    // "-12,5" arrives here as digits 125 with one fraction digit: 125 / 10 = 12.5, and the sign is
    // applied last.
    double value = static_cast<double>(digits);
    if (fractionDigits > 0) value /= std::pow(10.0, fractionDigits);
    return negative ? -value : value;
}

bool IsSettingText(std::string_view text) {
    auto fields = SplitSingleBlanks(text);
    if (!fields || fields->size() != 3) return false;
    const auto& f = *fields;
    bool known = false;
    for (auto word : kSettingWords) known = known || f[0] == word;
    if (!known) return false;
    // The wire form carries the value in half percent steps in one byte and the rotation in 1/50
    // degree steps in a signed word; these bounds keep every accepted text representable.
    auto value = ParseFixed(f[1], 1);
    auto rotation = ParseFixed(f[2], 2);
    // 127.5 in half percent steps is 255, the largest byte, and 360 degrees in 1/50 steps is
    // 18000, within a signed 16-bit word. Both limits are themselves accepted.
    return value && rotation && *value >= 0 && *value <= 127.5 && *rotation >= -360 && *rotation <= 360;
}

bool IsSwitchStateWord(std::string_view text) {
    return text == "ST_ON" || text == "ST_OFF";
}

bool IsOccupancyWord(std::string_view text) {
    for (auto word : kOccupancyWords)
        if (text == word) return true;
    return false;
}

bool IsFlagList(std::string_view text, int count) {
    return IsListOf(text, count, "01");
}
bool IsDigitList(std::string_view text, int count) {
    return IsListOf(text, count, "0123456789");
}

std::optional<NvTypeSpecParts> ParseNvTypeSpecText(std::string_view text) {
    if (text.size() > 200) return std::nullopt;
    NvTypeSpecParts parts;
    // Fields are separated by ", "; none of them holds a comma itself.
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto sep = text.find(", ", start);
        fields.push_back(text.substr(start, sep == text.npos ? text.npos : sep - start));
        if (sep == text.npos) break;
        start = sep + 2;
    }
    // Exactly eight fields are needed before the fixed indexes below may be used. They come in
    // fixed order: program ID, scope, index, category, size, A, B, C.
    if (fields.size() != 8) return std::nullopt;
    auto pid = fields[0];
    if (!ConsumePrefix(pid, "PID ")) return std::nullopt;
    int groups = 0;
    for (std::size_t start = 0;;) {
        const auto colon = pid.find(':', start);
        const auto group = pid.substr(start, colon == pid.npos ? pid.npos : colon - start);
        // Each group has one or two hex digits, so "0:0:0:0:0:0:0:0" and "80:0:1:0:0:0:0:0" both
        // pass, while a doubled or trailing colon gives an empty group and fails.
        if (group.empty() || group.size() > 2) return std::nullopt;
        for (char c : group)
            if (text::HexDigitValue(c) < 0) return std::nullopt;
        ++groups;
        if (colon == pid.npos) break;
        start = colon + 1;
    }
    if (groups != 8) return std::nullopt;
    // pid has already lost its "PID " prefix, and the copy lets the result outlive the input text.
    parts.programId = std::string(pid);
    // field is taken by value, so removing the prefix does not alter the entry in fields. Signs
    // pass ParseWhole, and the range then decides: "A=-5" fits, "Scope -1" does not.
    auto number = [](std::string_view field, std::string_view prefix, long min,
                     long max) -> std::optional<int> {
        if (!ConsumePrefix(field, prefix)) return std::nullopt;
        auto value = ParseWhole(field);
        if (!value || *value < min || *value > max) return std::nullopt;
        return static_cast<int>(*value);
    };
    auto scope = number(fields[1], "Scope ", 0, 15);
    auto index = number(fields[2], "Index ", 0, 65535);
    auto category = fields[3];
    // ConsumePrefix shortens category as a side effect, so the letter check below sees only the
    // part after the prefix; line by line the prefix is added back when parts is filled.
    if (!scope || !index || !ConsumePrefix(category, "NVT_CAT_") || category.empty()) return std::nullopt;
    for (char c : category)
        if (!((c >= 'A' && c <= 'Z') || c == '_')) return std::nullopt;
    auto bytesField = fields[4];
    const auto blank = bytesField.find(' ');
    if (blank == bytesField.npos) return std::nullopt;
    // The unit is everything after the first blank, so a second blank makes it " bytes" and fails.
    // Either spelling is accepted with any number.
    const auto unit = bytesField.substr(blank + 1);
    auto bytes = ParseWhole(bytesField.substr(0, blank));
    if (!bytes || *bytes < 1 || *bytes > 31 || (unit != "bytes" && unit != "byte")) return std::nullopt;
    auto a = number(fields[5], "A=", -32768, 32767);
    auto b = number(fields[6], "B=", -32768, 32767);
    auto c = number(fields[7], "C=", -32768, 32767);
    if (!a || !b || !c) return std::nullopt;
    parts.scope = *scope;
    parts.index = *index;
    parts.category = "NVT_CAT_" + std::string(category);
    parts.bytes = static_cast<int>(*bytes);
    parts.a = *a;
    parts.b = *b;
    parts.c = *c;
    return parts;
}

std::string RawBytesToText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) text += ' ';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ParseRawBytesText(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // An empty text must be handled before the split, which refuses it; this way the "" that
    // RawBytesToText gives for no bytes parses back to no bytes.
    if (text.empty()) return bytes;
    auto fields = SplitSingleBlanks(text);
    if (!fields) return std::nullopt;
    for (auto field : *fields) {
        if (field.size() != 2 || text::HexDigitValue(field[0]) < 0 || text::HexDigitValue(field[1]) < 0)
            return std::nullopt;
        bytes.push_back(
            static_cast<std::uint8_t>(text::HexDigitValue(field[0]) * 16 + text::HexDigitValue(field[1])));
    }
    return bytes;
}

std::string JoinElements(const std::vector<std::string>& elements) {
    std::string whole;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) whole += kElementSeparator;
        whole += elements[i];
    }
    return whole;
}

// The result holds at least one element: an empty text gives one empty element, and "1; 2; " gives
// "1", "2" and "".
std::vector<std::string> SplitElements(std::string_view whole) {
    std::vector<std::string> elements;
    for (std::size_t start = 0;;) {
        const auto sep = whole.find(kElementSeparator, start);
        elements.emplace_back(whole.substr(start, sep == whole.npos ? whole.npos : sep - start));
        if (sep == whole.npos) return elements;
        start = sep + kElementSeparator.size();
    }
}

// format.elements plays no part here, so a caller with an array value splits it and checks each
// element.
std::optional<std::string> CheckValueText(const PropertyFormat& format, std::string_view text) {
    switch (format.kind) {
        case FormatKind::Number: {
            auto value = ParseDecimalText(text, format.decimals);
            if (!value) return "not a number with at most " + std::to_string(format.decimals) + " decimals";
            // Half a unit of the last decimal keeps bounds like 0.1 from failing on binary rounding.
            const double slack = 0.5 * std::pow(10.0, -(format.decimals + 3));
            // The slack is a small fraction of the last decimal: with one decimal it is 0.5 *
            // 10^-4 = 0.00005, so against a maximum of 100 the text "100.0" passes and "100.1"
            // fails.
            if (*value < format.min - slack || *value > format.max + slack)
                return "outside " + FormatNumber(format.min) + " to " + FormatNumber(format.max);
            return std::nullopt;
        }
        case FormatKind::SettingText:
            if (IsSettingText(text)) return std::nullopt;
            return "not a setting text (word, value with one decimal, rotation with two decimals)";
        case FormatKind::SwitchState:
            if (IsSwitchStateWord(text)) return std::nullopt;
            return "not ST_ON or ST_OFF";
        case FormatKind::OccupancyWord:
            if (IsOccupancyWord(text)) return std::nullopt;
            return "not an occupancy word";
        case FormatKind::FlagList:
            if (IsFlagList(text, format.count)) return std::nullopt;
            return "not " + std::to_string(format.count) + " flags separated by single blanks";
        case FormatKind::DigitList:
            if (IsDigitList(text, format.count)) return std::nullopt;
            return "not " + std::to_string(format.count) + " digits separated by single blanks";
        case FormatKind::NvTypeSpec:
            if (ParseNvTypeSpecText(text)) return std::nullopt;
            return "not a network-variable type text";
        case FormatKind::RawBytes: {
            auto bytes = ParseRawBytesText(text);
            if (bytes && bytes->size() == static_cast<std::size_t>(format.count)) return std::nullopt;
            return "not " + std::to_string(format.count) + " bytes";
        }
        case FormatKind::PlainText:
            // size() counts chars, so in a multi-byte encoding the limit below applies to bytes
            // rather than to visible characters.
            if (text.find('\0') != std::string_view::npos) return "text holds a NUL character";
            if (format.count > 0 && text.size() > static_cast<std::size_t>(format.count))
                return "longer than " + std::to_string(format.count) + " characters";
            return std::nullopt;
    }
    // Every listed kind returns inside the switch, so this is reached only when kind holds a value
    // outside the enumeration.
    return "unknown format";
}

}  // namespace tavex::lns
