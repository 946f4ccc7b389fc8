// Numbers with either decimal mark.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Takes the number of decimals from the first byte, then parses the rest as a number and checks it
// against a format from -1000 to 1000.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // front() and remove_prefix() need at least one character, so empty input ends here.
    if (text.empty()) return 0;
    const int decimals = static_cast<unsigned char>(text.front()) % 8;
    text.remove_prefix(1);
    (void)ParseDecimalText(text, decimals);
    (void)CheckValueText(PropertyFormat::Number(-1000, 1000, decimals), text);
    return 0;
}
