#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavex::values {

// Whole degrees the 16-bit rotation field holds exactly.
inline constexpr std::int32_t kMaxRotationDegrees = 655;

// High and low byte of 50 x degrees as a signed 16-bit number; nullopt outside -655..655.
std::optional<std::array<std::uint8_t, 2>> RotationBytes(std::int32_t degrees);

// One byte of the rotation field for a degrees text (read with the decimal separator, halves to
// even): part "HI" the high byte, "LO" the low byte, any other part 0 (exact comparison). An empty
// text or one that is no number gives 1 whatever the part. nullopt when the degrees lie outside
// -655..655, which the field cannot hold.
std::optional<std::uint8_t> RotationByte(std::string_view degrees, std::string_view part,
                                         char decimalSeparator);

}  // namespace tavex::values
