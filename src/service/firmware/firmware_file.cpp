#include "service/firmware/firmware_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "service/firmware/hex_text.h"

namespace tavex::service {
namespace {

bool InRange(std::uint32_t address) {
    return (address >= kFlashLow && address <= kFlashHigh) ||
           (address >= kVectorsLow && address <= kVectorsHigh);
}

}  // namespace

bool CheckHexRecord(std::string_view line) {
    if (line.size() < 3) return false;
    const std::string_view tail = line.substr(1);
    const std::string_view body = tail.substr(0, tail.size() - 2);
    const std::string_view checksum = tail.substr(tail.size() - 2);
    if (!IsHexText(tail)) return false;
    const auto count = HexValue(tail.substr(0, 2));
    if (!count) return false;
    if (*count != 0 && tail.size() != 2 * *count + 10) return false;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < body.size(); i += 2) sum += *HexValue(body.substr(i, 2));
    return checksum == ZeroPadHex((256 - sum % 256) % 256, 2);
}

bool AddHexRecord(std::string_view body, std::vector<std::string>& sendList) {
    if (body.size() < 8 || !IsHexText(body)) return false;
    const auto count = HexValue(body.substr(0, 2));
    const auto address = HexValue(body.substr(2, 4));
    if (!count || !address || *count == 0) return false;
    const std::string_view data = body.substr(8);
    const std::size_t bytes = std::min<std::size_t>(*count, data.size() / 2);
    bool appended = false;
    for (std::size_t chunk = 0; chunk < bytes; chunk += kTelegramBytes) {
        const std::size_t end = std::min(bytes, chunk + kTelegramBytes);
        // Within one telegram the bytes in range form one run: the ranges lie far apart.
        std::size_t first = end, last = chunk;
        for (std::size_t i = chunk; i < end; ++i) {
            if (!InRange(*address + static_cast<std::uint32_t>(i))) continue;
            if (first == end) first = i;
            last = i + 1;
        }
        if (first == end) continue;
        sendList.push_back(ZeroPadHex(*address + static_cast<std::uint32_t>(first), 4) +
                           std::string(data.substr(2 * first, 2 * (last - first))));
        appended = true;
    }
    return appended;
}

HexReadResult ReadHexRecords(std::string_view text) {
    HexReadResult result;
    auto& records = result.image.HexRecords;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++result.linesRead;
        if (line.size() < 3) {
            // A line too short for a checksum cannot be split; the reading stops at it.
            result.error = "line " + std::to_string(result.linesRead) + " is too short for a record";
            ++result.lineErrors;
            break;
        }
        if (!CheckHexRecord(line)) {
            ++result.lineErrors;
            continue;
        }
        records.resize(static_cast<std::size_t>(result.linesRead));
        records.back() = std::string(line.substr(1, line.size() - 3));
    }
    return result;
}

namespace {
HexReadResult Failed(std::string why) {
    HexReadResult result;
    result.error = std::move(why);
    return result;
}
}  // namespace

HexReadResult ReadHexFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return Failed("the file cannot be read: " + ec.message());
    if (size > kMaxFirmwareFileSize) return Failed("the file is too large for a firmware file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed("the file cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Failed("the file cannot be read");
    return ReadHexRecords(text);
}

std::string ReadSummary(int linesRead, int lineErrors) {
    return "Read: " + std::to_string(linesRead) + " / Errors: " + std::to_string(lineErrors) +
           " / OK: " + std::to_string(linesRead - lineErrors);
}

void BuildSendList(FirmwareImage& image) {
    image.SendList.clear();
    for (const auto& body : image.HexRecords) AddHexRecord(body, image.SendList);
}

SendListCheck CheckSendList(FirmwareImage& image) {
    const auto& list = image.SendList;
    if (list.size() < kEndEntryCount + 2)
        return {false, "No send data. Download cannot be continued!", "File contains no data"};
    std::int32_t version = -1;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].compare(0, 4, kVersionAddress) == 0) {
            version = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (version < 0) return {false, "No version information. Download cannot be continued", "File not valid"};
    image.VersionRecordIndex = version;
    const std::string byte = list[static_cast<std::size_t>(version)].substr(4, 2);
    if (byte.size() != 2 || byte == "FF" || byte == "00")
        return {false, "Version information incorrect. Download cannot be continued", "File not valid"};
    image.FileFirmwareVersion = byte;
    for (std::size_t k = 0; k < kEndEntryCount; ++k) {
        if (list[list.size() - kEndEntryCount + k] != kEndEntries[k])
            return {false, "File contains wrong end identifier. Download cannot be continued",
                    "File not valid"};
    }
    return {true, {}, {}};
}

std::size_t TelegramsToSend(const FirmwareImage& image) {
    return image.SendList.size() > kEndEntryCount ? image.SendList.size() - kEndEntryCount : 0;
}

}  // namespace tavex::service
