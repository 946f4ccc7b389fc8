// Digit lists (look-up tables) written to configuration properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Takes the digit count from the first byte and runs the remaining text through the list test and
// the value check for that count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.empty()) return 0;
    // The remainder keeps the count within 0 to 9: a leading '7' is byte 55 and gives 5.
    const int count = static_cast<unsigned char>(text.front()) % 10;
    text.remove_prefix(1);
    (void)IsDigitList(text, count);
    (void)CheckValueText(PropertyFormat::Digits(count), text);
    return 0;
}
