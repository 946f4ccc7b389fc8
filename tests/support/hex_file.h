#pragma once
// Intel-HEX lines and whole firmware files for the firmware tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tavex::test {

// One record line ":" count address type data checksum; `data` is hex text, two digits a byte.
inline std::string HexLine(std::uint32_t address, const std::string& data, int type = 0) {
    char head[16];
    const auto count = static_cast<unsigned>(data.size() / 2);
    std::snprintf(head, sizeof head, "%02X%04X%02X", count, address & 0xFFFF, type);
    const std::string body = head + data;
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", (256 - sum % 256) % 256);
    return ":" + body + checksum;
}

// `count` bytes counting up from `first`, as hex text.
inline std::string HexBytes(int count, int first = 0) {
    std::string text;
    char byte[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(byte, sizeof byte, "%02X", (first + i) & 0xFF);
        text += byte;
    }
    return text;
}

// The fixed end records (FFE2 to FFFF) and the end-of-file record.
inline std::vector<std::string> EndLines() {
    return {HexLine(0xFFE2, "004E"), HexLine(0xFFEA, "004B"), HexLine(0xFFF0, "E04AC04AA04A"),
            HexLine(0xFFF8, "004C"), HexLine(0xFFFE, "004A"), ":00000001FF"};
}

// A firmware file of `dataBytes` bytes from 4A00 on in 16-byte records, the version record at F3F0
// (16 bytes, the first the version) and the end records; lines joined by `lineEnd`.
inline std::string FirmwareText(int dataBytes, const std::string& version = "12",
                                const std::string& lineEnd = "\n") {
    std::vector<std::string> lines;
    for (int at = 0; at < dataBytes; at += 16)
        lines.push_back(HexLine(0x4A00 + at, HexBytes(std::min(16, dataBytes - at), at)));
    lines.push_back(HexLine(0xF3F0, version + HexBytes(15, 1)));
    for (auto& line : EndLines()) lines.push_back(line);
    std::string text;
    for (auto& line : lines) text += line + lineEnd;
    return text;
}

}  // namespace tavex::test
