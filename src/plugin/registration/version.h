#pragma once
#include <cstdint>
#include <string>

namespace tavex::plugin::registration {

struct VersionTriple {
    std::int16_t major = 0, minor = 0, build = 0;
    auto operator<=>(const VersionTriple&) const = default;
};

// A version text "major.minor.build": of the text after the first ".", only the part before the
// first blank counts; each part reads as far as it is a number (none gives 0). A part beyond the
// 16-bit range throws com::AutomationError (overflow). "1.1.13" gives (1, 1, 13), "2" (2, 0, 0).
VersionTriple ParseVersion(const std::string& text);

// value when it lies in min..max, else 1 (and value becomes 1).
std::int16_t CheckRangeOrOne(std::int16_t min, std::int16_t max, std::int16_t& value);

}  // namespace tavex::plugin::registration
