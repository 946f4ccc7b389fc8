#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::service::firmware {

// Address ranges of the flash the base module takes; bytes outside them are never sent.
inline constexpr std::uint32_t kFlashLow = 0x4A00, kFlashHigh = 0xF3FF;
inline constexpr std::uint32_t kVectorsLow = 0xFFE0, kVectorsHigh = 0xFFFF;
inline constexpr std::size_t kTelegramBytes = 8;
// The fixed contents of FFE2 to FFFF that end every firmware image, in order; never sent.
inline constexpr const char* kEndEntries[] = {"FFE2004E", "FFEA004B", "FFF0E04AC04AA04A", "FFF8004C",
                                              "FFFE004A"};
inline constexpr std::size_t kEndEntryCount = 5;
inline constexpr std::uint16_t kVersionAddress = 0xF3F0;

// One download telegram: a 16-bit address and the 1 to 8 data bytes at it, as the file wrote them.
struct Telegram {
    std::uint16_t Address = 0;
    std::uint8_t Bytes = 0;
    // Two hex digits a byte, in the file's letter case; only the first 2 * Bytes are used.
    std::array<char, 2 * kTelegramBytes> Digits{};

    // The data as hex text.
    std::string_view Data() const { return {Digits.data(), 2u * Bytes}; }
    // The address as 4 upper-case hex digits followed by the data: what the download sends.
    std::string Text() const;
    bool operator==(const Telegram& other) const {
        return Address == other.Address && Data() == other.Data();
    }
};

// A firmware file (Intel HEX, ".a43") as read for the download.
struct FirmwareImage {
    // The file's text; HexRecords look into it. Shared, so that copies of the image stay valid.
    std::shared_ptr<const std::string> Text;
    // Per line of the file (index = line number from 0): the body of a line that passed
    // CheckHexRecord (byte count, address, type, data as written), "" for a failed line. Ends at the
    // last line that passed; holds at least one entry.
    std::vector<std::string_view> HexRecords{std::string_view()};
    // The download telegrams in file order, at most 8 data bytes each.
    std::vector<Telegram> SendList;
    // Set by CheckSendList: the version byte (2 hex digits) and the index of its entry in SendList.
    std::string FileFirmwareVersion;
    std::int32_t VersionRecordIndex = -1;
};

// Whether a line (without its line end) is a well-formed record: any first character, then byte
// count, address, type and data as hex digits, then the checksum as two upper-case hex digits equal
// to the two's complement of the sum of the bytes. With a byte count other than 0 the line holds
// exactly that many data bytes. Any character that is not a hex digit fails the line.
bool CheckHexRecord(std::string_view line);

// Cuts one record body into telegrams of at most 8 bytes at address + 8k and appends them to
// `sendList`. Bytes outside 4A00-F3FF and FFE0-FFFF are dropped. False when nothing was appended
// (a byte count of 0, an empty or malformed body, or no byte in the ranges).
bool AddHexRecord(std::string_view body, std::vector<Telegram>& sendList);

// Reading a file's text line by line (LF or CR LF). Empty lines after the end-of-file record (type
// 01) are no lines of the file: they are neither counted nor read.
struct HexReadResult {
    FirmwareImage image;  // Text and HexRecords filled, SendList empty
    int linesRead = 0;
    // Lines that failed CheckHexRecord, the line that stopped the reading included.
    int lineErrors = 0;
    // Set when reading stopped early at a line too short to hold a checksum or at an unreadable
    // file; the lines before it stay read.
    std::optional<std::string> error;
    // The number (from 1) of an empty line before the end-of-file record, at which the reading
    // stopped; 0 when there was none.
    int emptyLine = 0;

    bool Stopped() const { return error || emptyLine > 0; }
};
HexReadResult ReadHexRecords(std::string&& text);
HexReadResult ReadHexRecords(std::string_view text);
// Reads the file, a plain file of at most kMaxFirmwareFileSize bytes. Never throws.
inline constexpr std::uintmax_t kMaxFirmwareFileSize = 16 * 1024 * 1024;
HexReadResult ReadHexFile(const std::filesystem::path& file);

// "Read: 120 / Errors: 3 / OK: 117"
std::string ReadSummary(int linesRead, int lineErrors);

// AddHexRecord on every entry of image.HexRecords, in order, into a fresh SendList.
void BuildSendList(FirmwareImage& image);

// Whether a file can go to the device; on failure `text` and `title` give the reason as the dialog
// shows it.
struct SendListCheck {
    bool ok = false;
    std::string text;
    std::string title;
};
// A file with a failed line is never downloaded: the image would lack that line's bytes.
SendListCheck CheckFailedLines(int lineErrors);
// Whether the send list is fit for download; sets VersionRecordIndex and FileFirmwareVersion.
SendListCheck CheckSendList(FirmwareImage& image);

// The number of telegrams a download sends: every entry but the fixed end entries.
std::size_t TelegramsToSend(const FirmwareImage& image);

}  // namespace tavex::service::firmware
