#pragma once
#include <cstdint>
#include <string>

namespace tavex::text {

// The upper-case hexadecimal digits of the low 32 bits of value (so a negative 32-bit value gives
// its eight-digit two's-complement form) with leading zeros, cut to the rightmost `width`
// characters: (10, 2) "0A", (256, 2) "00", (-1, 4) "FFFF", (-1, 10) "00FFFFFFFF". A width below 1
// gives "".
std::string ZeroPadHex(std::int64_t value, int width);

}  // namespace tavex::text
