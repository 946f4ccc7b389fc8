#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::values {

// Mode of a numeric box: one decimal, or whole numbers (any other mode value).
inline constexpr int kOneDecimalMode = 1;
inline constexpr int kWholeNumberMode = 0;

// The number logic of ClampUpDownText: brings `text` (typed, or a stepped value written as a number
// text) into min..max of the box's up/down control and says what the box must show, or nullopt when
// the box keeps its own text.
// - An empty text or one that is no number counts as "1".
// - One-decimal mode: the value at or below min becomes min, then at or above max becomes max; the
//   box is rewritten with the one-decimal text only when its own value differs (an empty box or one
//   holding no number counts as 0.1), so "1,50" stays as typed.
// - Whole-number mode: the value rounded (half to even) at or below min gives min, at or above max
//   gives max, as plain decimal text; otherwise the text comes back unchanged (leading zeros and a
//   decimal part included). The box is always rewritten.
// - A number too large for its type (int32 when rounded, float in one-decimal mode), in the text or
//   in the box, ends with max as plain decimal text in the box.
std::optional<std::string> ClampNumberText(std::string_view text, std::int32_t min, std::int32_t max,
                                           int mode, std::string_view boxText, char decimalSeparator);

}  // namespace tavex::values
