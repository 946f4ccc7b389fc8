// Setting texts written to configuration properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Holds two checks of a setting text against each other and aborts when they disagree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool ok = IsSettingText(text);
    // CheckValueText yields a value for a text it refuses, hence the negation.
    if (ok != !CheckValueText(PropertyFormat::Setting(), text).has_value()) std::abort();
    return 0;
}
