#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavex::service::firmware {

bool IsHexDigit(char c);
bool IsHexText(std::string_view text);
// The value of a text made only of hex digits (either case); nullopt for any other text, an empty
// one included, and for more than eight digits.
std::optional<std::uint32_t> HexValue(std::string_view text);
// The decimal digits of the value ("-" first when negative) preceded by `width` zeros, of which the
// rightmost `width` characters are given: (7, 4) gives 0007, (12345, 4) gives 2345.
std::string ZeroPadNumber(std::int32_t value, int width);
// A version byte as shown: "12" gives "1.2" (first character, ".", last character).
std::string DottedVersion(std::string_view version);

}  // namespace tavex::service::firmware
