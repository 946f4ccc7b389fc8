/*
 * Converts between short texts and numbers: hex digits are checked and read, and numbers and
 * version bytes are formatted for display.
 */
#include "service/firmware/hex_text.h"

namespace tavex::service::firmware {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsHexText(std::string_view text) {
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

std::optional<std::uint32_t> HexValue(std::string_view text) {
    // IsHexText accepts an empty text, so emptiness is tested separately; eight digits are the
    // most that fit 32 bits.
    if (text.empty() || text.size() > 8 || !IsHexText(text)) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        // Setting bit 0x20 folds upper case to lower, so 'F' and 'f' both give 15 and "1F" gives 1
        // * 16 + 15 = 31.
        const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * 16 + digit;
    }
    return value;
}

std::string ZeroPadNumber(std::int32_t value, int width) {
    if (width <= 0) return {};
    const std::string text = std::string(static_cast<std::size_t>(width), '0') + std::to_string(value);
    return text.substr(text.size() - static_cast<std::size_t>(width));
}

std::string DottedVersion(std::string_view version) {
    if (version.empty()) return ".";
    return std::string(1, version.front()) + "." + std::string(1, version.back());
}

}  // namespace tavex::service::firmware
