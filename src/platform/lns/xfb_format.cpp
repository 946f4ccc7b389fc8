/*
 * Packs interface text into a checked binary container and unpacks it again. The layout is a
 * magic, a version byte, the packed program ID, the text length, the text and a checksum. MakeXfb
 * and ParseXfb must agree on these offsets, so a layout change has to touch both and the version.
 */
#include "platform/lns/xfb_format.h"

#include <cstdint>

#include "platform/lns/xif_reader.h"
#include "text/hex_digit.h"

namespace tavex::lns {

namespace {

constexpr std::string_view kMagic{"XFB\x1A", 4};
constexpr char kFormatVersion = 1;
// Magic, version, ID and length give 17 bytes: the ID starts at offset 5, the length at 13 and the
// text at 17.
constexpr std::size_t kHeaderSize = 4 + 1 + 8 + 4;
constexpr std::size_t kSumSize = 4;
constexpr std::size_t kMaxText = 16u * 1024u * 1024u;

// 32-bit FNV-1a; the multiplication is meant to wrap, which unsigned arithmetic defines.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Low byte first whatever the host's byte order: 258 is stored as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::optional<std::string> MakeXfb(std::string_view xifText) {
    const auto id = ReadXifProgramIdText(xifText);
    if (!id || xifText.size() > kMaxText) return std::nullopt;
    std::string out(kMagic);
    out += kFormatVersion;
    // Two digits make one byte, so "9F" becomes 9 * 16 + 15 = 159.
    for (std::size_t i = 0; i < 16; i += 2)
        out += static_cast<char>(text::HexDigitValue((*id)[i]) * 16 + text::HexDigitValue((*id)[i + 1]));
    PutU32(out, static_cast<std::uint32_t>(xifText.size()));
    out.append(xifText);
    // The sum is computed before its own bytes are appended, so it covers header and text only.
    PutU32(out, Checksum(out));
    return out;
}

std::optional<XfbContent> ParseXfb(std::string_view bytes) {
    if (bytes.size() < kHeaderSize + kSumSize || bytes.substr(0, 4) != kMagic || bytes[4] != kFormatVersion)
        return std::nullopt;
    const std::uint32_t length = GetU32(bytes, 13);
    // The exact size match rejects trailing bytes and also keeps the checksum read below within
    // bounds.
    if (length > kMaxText || bytes.size() != kHeaderSize + length + kSumSize) return std::nullopt;
    if (GetU32(bytes, kHeaderSize + length) != Checksum(bytes.substr(0, kHeaderSize + length)))
        return std::nullopt;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    XfbContent content;
    for (std::size_t i = 5; i < 13; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        content.programId += kDigits[b >> 4];
        content.programId += kDigits[b & 0x0F];
    }
    content.interfaceText = std::string(bytes.substr(kHeaderSize, length));
    return content;
}

}  // namespace tavex::lns
