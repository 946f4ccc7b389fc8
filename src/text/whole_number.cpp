/*
 * Reads numbers from text independently of the process locale. Both parsers first strip the
 * surrounding blanks, then insist that the rest is a number to its last character, so a partly
 * numeric text gives nullopt and not its leading digits.
 */
#include "text/whole_number.h"

#include <charconv>

namespace tavex::text {

namespace {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " \t") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, WholeNumberForm form) {
    text = TrimBlanks(text, form.blanks);
    // from_chars takes a minus sign but no plus, so the plus must go first.
    if (form.plusSign && !text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", where parsing stops at the "a"; ec reports overflow.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    text = TrimBlanks(text);
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    // By hand rather than strtod, which follows the process locale's decimal mark.
    double value = 0, scale = 1;
    bool fraction = false;
    for (char c : body) {
        if (c == '.') {
            fraction = true;
        } else if (fraction) {
            // For "1.25", value goes 1, then 1 + 2 * 0.1, then + 5 * 0.01.
            scale /= 10;
            value += (c - '0') * scale;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    // At least one digit was counted, so text is not empty here.
    return text.front() == '-' ? -value : value;
}

}  // namespace tavex::text
