/*
 * Turns a degrees text into a whole number, scales it by 50 and hands out one byte of the signed
 * 16-bit result.
 */
#include "values/rotation_byte.h"

#include "values/number_text.h"

namespace tavex::values {

std::optional<std::array<std::uint8_t, 2>> RotationBytes(std::int32_t degrees) {
    if (degrees < -kMaxRotationDegrees || degrees > kMaxRotationDegrees) return std::nullopt;
    // The range check keeps the product within 16 bits: 655 gives 32750, while 656 would give
    // 32800, above 32767. -90 gives -4500, which is 0xEE6C, so the bytes are 238 and 108.
    auto field = static_cast<std::uint16_t>(static_cast<std::int16_t>(degrees * 50));
    return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(field >> 8),
                                       static_cast<std::uint8_t>(field & 0xFF)};
}

std::optional<std::uint8_t> RotationByte(std::string_view degrees, std::string_view part,
                                         char decimalSeparator) {
    auto number = values::ReadNumber(degrees, decimalSeparator);
    if (!number) return 1;
    auto whole = values::ToWholeNumber(*number);
    if (!whole) return std::nullopt;
    auto bytes = RotationBytes(*whole);
    if (!bytes) return std::nullopt;
    if (part == "HI") return (*bytes)[0];
    if (part == "LO") return (*bytes)[1];
    return 0;
}

}  // namespace tavex::values
