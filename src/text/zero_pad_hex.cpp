/*
 * Collects hexadecimal digits from the lowest four bits upwards, then cuts or pads on the left to
 * reach the width.
 */
#include "text/zero_pad_hex.h"

namespace tavex::text {

std::string ZeroPadHex(std::int64_t value, int width) {
    if (width < 1) return "";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    std::string hex;
    // The body runs before the test so that 0 still yields one digit.
    do {
        hex.insert(hex.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    const auto w = static_cast<std::size_t>(width);
    if (hex.size() >= w) return hex.substr(hex.size() - w);
    return std::string(w - hex.size(), '0') + hex;
}

}  // namespace tavex::text
