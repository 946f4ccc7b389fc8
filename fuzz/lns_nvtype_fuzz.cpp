// Network-variable type texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Parses the input as a type text and aborts if an accepted one reports a size outside 1 to 31
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto parts = ParseNvTypeSpecText(text)) {
        if (parts->bytes < 1 || parts->bytes > 31) std::abort();
    }
    return 0;
}
