#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/firmware/hex_text.h"

namespace tavex::service {

// Request codes of the device service protocol.
namespace message_code {
inline constexpr std::int16_t kOpenChannel = 0x20;
inline constexpr std::int16_t kPrepareDownload = 0x21;
inline constexpr std::int16_t kDownloadData = 0x22;
inline constexpr std::int16_t kDownloadEnd = 0x23;
inline constexpr std::int16_t kReadFirmwareInfo = 0x24;
inline constexpr std::int16_t kModuleExchange = 0x25;
inline constexpr std::int16_t kCloseChannel = 0x27;
// Special replies to an open request.
inline constexpr std::int16_t kStaleChannel = 0x26;
inline constexpr std::int16_t kStateRefused = 0x3F;
inline constexpr std::int16_t kBootRequest = 0x80;
}  // namespace message_code

// The low word of an error number that says the device did not answer.
inline constexpr std::uint16_t kNotReachableByMessage = 0x47EF;
// The low word of an error number that says the device could not be reached for a state change.
inline constexpr std::uint16_t kDeviceNotReachable = 1026;

inline std::uint16_t LowWord(std::uint32_t errorNumber) {
    return static_cast<std::uint16_t>(errorNumber & 0xFFFFu);
}

// The first byte of a reply's data (its first two characters; "" for an empty text) and the rest
// after it ("" when the data holds one byte or none).
std::string FirstByteText(std::string_view data);
std::string RestAfterFirstByte(std::string_view data);
// The value of a reply byte's hexadecimal digits (either case); "" reads as 0. A byte with a
// character that is no hex digit has no value: the device did not write it as the protocol's text,
// and a number guessed from it would be carried on as the channel's random number.
std::optional<int> ByteValue(std::string_view digits);

// The four order bytes of an order text: "FFFFFFFF" for the delivery order ("0123", "FFFF" in any
// case), else "0" before each character ("1023" gives "01000203").
std::string OrderBytes(std::string_view order);
// The order read from order bytes: the second digit of each of the first four bytes ("FFFFFFFF"
// gives "FFFF", "01000203" gives "1023"); a shorter text gives a shorter order.
std::string OrderFromBytes(std::string_view bytes);
// True for the delivery form ("FFFF" in any case) and for orders of four characters "0" to "3".
bool IsReadableOrder(std::string_view order);
// True for "0123" and "FFFF" in any case.
bool IsDeliveryOrder(std::string_view order);
// True for four hexadecimal digits (either case): a module type for each physical position.
bool IsModuleCodes(std::string_view codes);

// What a module reading (25h 00) reports after the reply's first byte: the module types at the four
// physical positions (the first four digits) and the order (from the last four bytes).
struct ModuleReading {
    std::string codes;
    std::string order;
};
// nullopt for data too short for the codes and the order, or an order that names no position.
std::optional<ModuleReading> ReadModuleReading(std::string_view rest);

}  // namespace tavex::service
