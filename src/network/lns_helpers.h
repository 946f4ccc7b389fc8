#pragma once
#include <cstdint>
#include <string>

#include "language/language_state.h"
#include "platform/lns/lns.h"

namespace tavex::network {

// Upper-case hexadecimal digits of value (a negative value in its eight-digit two's-complement
// form) with leading zeros, cut to the rightmost `width` characters: (10, 2) "0A", (256, 2) "00",
// (-1, 4) "FFFF". A width below 1 gives "".
std::string ZeroPadHex(std::int32_t value, int width);

// The LNS device state as a text of the current language; 140 is "Bypass", unknown states
// "(unknown)" (text 3721).
std::string GetDeviceStateText(const language::LanguageState& language, std::int32_t state);

}  // namespace tavex::network
