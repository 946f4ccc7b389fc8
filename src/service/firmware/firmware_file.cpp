#include "service/firmware/firmware_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/env/file_env.h"
#include "service/firmware/hex_text.h"
#include "text/zero_pad_hex.h"

namespace tavex::service::firmware {
namespace {

bool InRange(std::uint32_t address) {
    return (address >= kFlashLow && address <= kFlashHigh) ||
           (address >= kVectorsLow && address <= kVectorsHigh);
}

// The value of each hex digit (either case); kNoDigit for every other character.
constexpr std::uint8_t kNoDigit = 0x80;
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNoDigit);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::uint8_t>(c - 'a' + 10);
    return values;
}();

std::uint8_t DigitValue(char c) {
    return kDigitValues[static_cast<unsigned char>(c)];
}

// The two digits at `at` as a byte; the caller knows them to be hex digits.
std::uint32_t ByteAt(std::string_view text, std::size_t at) {
    return static_cast<std::uint32_t>(DigitValue(text[at]) << 4 | DigitValue(text[at + 1]));
}

bool IsUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// AddHexRecord on a body whose characters are all hex digits and which holds count and address.
bool AppendTelegrams(std::string_view body, std::vector<Telegram>& sendList) {
    const std::uint32_t count = ByteAt(body, 0);
    const std::uint32_t address = ByteAt(body, 2) << 8 | ByteAt(body, 4);
    if (count == 0) return false;
    const std::string_view data = body.substr(8);
    const std::size_t bytes = std::min<std::size_t>(count, data.size() / 2);
    bool appended = false;
    for (std::size_t chunk = 0; chunk < bytes; chunk += kTelegramBytes) {
        const std::size_t end = std::min(bytes, chunk + kTelegramBytes);
        // Within one telegram the bytes in range form one run: the ranges lie far apart.
        std::size_t first = end, last = chunk;
        for (std::size_t i = chunk; i < end; ++i) {
            if (!InRange(address + static_cast<std::uint32_t>(i))) continue;
            if (first == end) first = i;
            last = i + 1;
        }
        if (first == end) continue;
        Telegram& telegram = sendList.emplace_back();
        telegram.Address = static_cast<std::uint16_t>(address + first);
        telegram.Bytes = static_cast<std::uint8_t>(last - first);
        std::memcpy(telegram.Digits.data(), data.data() + 2 * first, 2 * (last - first));
        appended = true;
    }
    return appended;
}

// Record type 01 closes an Intel-HEX file.
bool IsEndOfFileRecord(std::string_view body) {
    return body.size() >= 8 && body.substr(6, 2) == "01";
}

HexReadResult Failed(std::string why) {
    HexReadResult result;
    result.error = std::move(why);
    return result;
}

}  // namespace

std::string Telegram::Text() const {
    std::string telegram = text::ZeroPadHex(Address, 4);
    telegram.append(Data());
    return telegram;
}

bool CheckHexRecord(std::string_view line) {
    if (line.size() < 3) return false;
    const std::string_view tail = line.substr(1);
    const std::size_t bodySize = tail.size() - 2;
    // Every character of the tail must be a hex digit; one pass sums the body's bytes as well. An
    // odd body ends in a single digit, which counts by its own value.
    std::uint8_t seen = 0;
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < bodySize; i += 2) {
        const std::uint8_t high = DigitValue(tail[i]), low = DigitValue(tail[i + 1]);
        seen |= high | low;
        sum += static_cast<std::uint32_t>(high << 4 | low);
    }
    if (i < bodySize) {
        seen |= DigitValue(tail[i]);
        sum += DigitValue(tail[i]);
    }
    if (seen & kNoDigit) return false;
    const char c1 = tail[bodySize], c2 = tail[bodySize + 1];
    if (!IsUpperHexDigit(c1) || !IsUpperHexDigit(c2)) return false;
    // The byte count is the tail's first two digits (on a line this short, the checksum's).
    const std::uint32_t count = ByteAt(tail, 0);
    if (count != 0 && tail.size() != 2 * count + 10) return false;
    const std::uint32_t expected = (256 - sum % 256) % 256;
    return static_cast<std::uint32_t>(DigitValue(c1) << 4 | DigitValue(c2)) == expected;
}

bool AddHexRecord(std::string_view body, std::vector<Telegram>& sendList) {
    if (body.size() < 8 || !IsHexText(body)) return false;
    return AppendTelegrams(body, sendList);
}

HexReadResult ReadHexRecords(std::string&& text) {
    HexReadResult result;
    auto owned = std::make_shared<const std::string>(std::move(text));
    const std::string_view all = *owned;
    result.image.Text = std::move(owned);
    auto& records = result.image.HexRecords;
    records.reserve(all.size() / 16 + 1);
    bool endRecordRead = false;
    std::size_t start = 0;
    while (start < all.size()) {
        auto end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line of carriage returns alone is empty as well: line ends converted twice leave them.
        const bool empty = line.find_first_not_of('\r') == std::string_view::npos;
        // Editors leave empty lines after the end-of-file record; they hold no part of the image.
        if (empty && endRecordRead) continue;
        ++result.linesRead;
        if (empty || line.size() < 3) {
            // A line too short for a checksum cannot be split; the reading stops at it.
            if (empty)
                result.emptyLine = result.linesRead;
            else
                result.error = "line " + std::to_string(result.linesRead) + " is too short for a record";
            ++result.lineErrors;
            break;
        }
        if (!CheckHexRecord(line)) {
            ++result.lineErrors;
            continue;
        }
        const std::string_view body = line.substr(1, line.size() - 3);
        if (IsEndOfFileRecord(body)) endRecordRead = true;
        records.resize(static_cast<std::size_t>(result.linesRead));
        records.back() = body;
    }
    return result;
}

HexReadResult ReadHexRecords(std::string_view text) {
    return ReadHexRecords(std::string(text));
}

HexReadResult ReadHexFile(const std::filesystem::path& file) {
    std::string text;
    const env::IoStatus status = env::FileEnv::Default()->ReadFile(file, kMaxFirmwareFileSize, text);
    if (status.error == EFBIG) return Failed("the file is too large for a firmware file");
    if (!status) return Failed("the file cannot be read: " + std::string(std::strerror(status.error)));
    return ReadHexRecords(std::move(text));
}

std::string ReadSummary(int linesRead, int lineErrors) {
    return "Read: " + std::to_string(linesRead) + " / Errors: " + std::to_string(lineErrors) +
           " / OK: " + std::to_string(linesRead - lineErrors);
}

void BuildSendList(FirmwareImage& image) {
    image.SendList.clear();
    // Records of 16 bytes, the common form, make two telegrams each.
    image.SendList.reserve(2 * image.HexRecords.size());
    // A record that passed the check holds only hex digits; one shorter than count and address
    // carries no data.
    for (const std::string_view body : image.HexRecords)
        if (body.size() >= 8) AppendTelegrams(body, image.SendList);
}

SendListCheck CheckFailedLines(int lineErrors) {
    if (lineErrors <= 0) return {true, {}, {}};
    const std::string count = std::to_string(lineErrors);
    return {false,
            lineErrors == 1
                ? "1 line of the Hex file failed its check. Download cannot be continued!"
                : count + " lines of the Hex file failed their check. Download cannot be continued!",
            "File not valid"};
}

SendListCheck CheckSendList(FirmwareImage& image) {
    const auto& list = image.SendList;
    if (list.size() < kEndEntryCount + 2)
        return {false, "No send data. Download cannot be continued!", "File contains no data"};
    std::int32_t version = -1;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].Address == kVersionAddress) {
            version = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (version < 0) return {false, "No version information. Download cannot be continued", "File not valid"};
    image.VersionRecordIndex = version;
    const std::string byte(list[static_cast<std::size_t>(version)].Data().substr(0, 2));
    if (byte.size() != 2 || byte == "FF" || byte == "00")
        return {false, "Version information incorrect. Download cannot be continued", "File not valid"};
    image.FileFirmwareVersion = byte;
    for (std::size_t k = 0; k < kEndEntryCount; ++k) {
        if (list[list.size() - kEndEntryCount + k].Text() != kEndEntries[k])
            return {false, "File contains wrong end identifier. Download cannot be continued",
                    "File not valid"};
    }
    return {true, {}, {}};
}

std::size_t TelegramsToSend(const FirmwareImage& image) {
    return image.SendList.size() > kEndEntryCount ? image.SendList.size() - kEndEntryCount : 0;
}

}  // namespace tavex::service::firmware
