#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavex::com {

class Dispatch;

// The values that cross a late-bound call: empty, Boolean, integer, floating point, text, a byte
// array and an object.
using Bytes = std::vector<std::uint8_t>;
using Variant =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, std::shared_ptr<Dispatch>>;

// Text form of a value as a late-bound caller sees it ("" for empty, "True"/"False", numbers plain).
std::string VariantToText(const Variant& v);
std::int64_t VariantToInt(const Variant& v);  // throws AutomationError (type mismatch) when not numeric

}  // namespace tavex::com
