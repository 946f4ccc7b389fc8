/*
 * Takes apart and builds the hex text carried in service messages, where each byte is two
 * characters. A reply is split into its first byte and the rest, from which module codes and order
 * are read; OrderBytes and OrderFromBytes translate an order to and from its byte form.
 */
#include "service/message_fields.h"

#include "text/ascii_case.h"
#include "text/hex_digit.h"

namespace tavex::service {

std::string FirstByteText(std::string_view data) {
    return std::string(data.substr(0, 2));
}

std::string RestAfterFirstByte(std::string_view data) {
    return data.size() > 2 ? std::string(data.substr(2)) : std::string();
}

std::optional<int> ByteValue(std::string_view digits) {
    int value = 0;
    // Only the first two characters count, so "1F22" gives 31 and a lone "A" gives 10.
    for (char c : digits.substr(0, 2)) {
        const int digit = text::HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

bool IsDeliveryOrder(std::string_view order) {
    if (order == "0123") return true;
    if (order.size() != 4) return false;
    for (char c : order)
        if (text::ToUpperAscii(c) != 'F') return false;
    return true;
}

bool IsReadableOrder(std::string_view order) {
    if (IsDeliveryOrder(order)) return true;
    if (order.size() != 4) return false;
    for (char c : order)
        if (c < '0' || c > '3') return false;
    return true;
}

bool IsModuleCodes(std::string_view codes) {
    return codes.size() == 4 && firmware::IsHexText(codes);
}

std::optional<ModuleReading> ReadModuleReading(std::string_view rest) {
    // Plugged codes (4 digits) and order bytes (8 digits) follow the random byte.
    constexpr std::size_t kModuleReplyDigits = 12;
    // Twelve digits keep the codes and the order from overlapping and keep size() - 8 from
    // wrapping below zero. Only the order is validated here; the codes are passed on as found.
    if (rest.size() < kModuleReplyDigits) return std::nullopt;
    ModuleReading reading{std::string(rest.substr(0, 4)), OrderFromBytes(rest.substr(rest.size() - 8))};
    if (!IsReadableOrder(reading.order)) return std::nullopt;
    return reading;
}

std::string OrderBytes(std::string_view order) {
    if (IsDeliveryOrder(order)) return "FFFFFFFF";
    std::string bytes;
    for (char c : order) {
        bytes += '0';
        bytes += c;
    }
    return bytes;
}

std::string OrderFromBytes(std::string_view bytes) {
    std::string order;
    // Starts at index 1 and steps by two to pick each byte's second digit.
    for (std::size_t i = 1; i < bytes.size() && order.size() < 4; i += 2) order += bytes[i];
    return order;
}

}  // namespace tavex::service
