#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tavex::catreg {

// Field `index` (counted from 1; 0 or less counts as 1) of a text cut at a one-character separator;
// any other separator is taken as ":". A missing or empty field gives "".
std::string GetDelimitedField(std::string_view text, std::int32_t index, std::string_view separator);

}  // namespace tavex::catreg
