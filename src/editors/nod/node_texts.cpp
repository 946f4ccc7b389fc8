/*
 * Turns program IDs and locations into the texts the node panel works with. The two location
 * functions share one rule for which bytes stand as characters, so what one writes the other
 * accepts: "415C" becomes "A\x5C" and then "415C" again. Input that does not fit comes back whole,
 * never half converted.
 */
#include "editors/nod/node_texts.h"

#include <cstdio>

#include "text/hex_digit.h"

namespace tavex::editors::nod {

namespace {

constexpr int kFirstShown = 30;
constexpr int kLastShown = 122;
constexpr int kBackslash = 0x5C;

// The backslash is left out because it opens an escape; shown as itself it could not be told from
// one on the way back.
bool Shown(int code) {
    return code >= kFirstShown && code <= kLastShown && code != kBackslash;
}

}  // namespace

std::string FormatProgramId(std::string_view programId) {
    const std::string_view id = programId.substr(0, 16);
    // The check on the start is needed because substr throws when it lies beyond the end.
    auto field = [id](std::size_t from, std::size_t length) {
        return from < id.size() ? std::string(id.substr(from, length)) : std::string();
    };
    return field(0, 1) + ' ' + field(1, 5) + ' ' + field(6, 4) + ' ' + field(10, 2) + ' ' + field(12, 2) +
           ' ' + field(14, 2);
}

std::string LocationToCharacters(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::string(hex);
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = text::HexDigitValue(hex[i]);
        const int low = text::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::string(hex);
        const int code = high * 16 + low;
        if (Shown(code))
            out += static_cast<char>(code);
        else
            out += std::string("\\x") + hex[i] + hex[i + 1];
    }
    return out;
}

std::string LocationToHex(std::string_view characters) {
    std::string out;
    for (std::size_t i = 0; i < characters.size();) {
        const char c = characters[i];
        if (c == '\\') {
            // The length is tested first, so the following characters are read only if they exist.
            if (i + 3 >= characters.size() || characters[i + 1] != 'x' ||
                text::HexDigitValue(characters[i + 2]) < 0 || text::HexDigitValue(characters[i + 3]) < 0)
                return std::string(characters);
            // The digits keep their case here, while plain characters below always give upper-case
            // digits.
            out += characters[i + 2];
            out += characters[i + 3];
            i += 4;
            continue;
        }
        // Without the cast a byte above 127 could become a negative code where char is signed.
        const int code = static_cast<unsigned char>(c);
        if (!Shown(code)) return std::string(characters);
        // Room for two digits and the terminator, which is enough because Shown has limited the
        // code to 122.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", code);
        out += digits;
        ++i;
    }
    return out;
}

}  // namespace tavex::editors::nod
