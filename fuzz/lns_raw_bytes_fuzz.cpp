// The text form of raw property bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Reads bytes from the text and, where that succeeds, writes them out and reads them back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = ParseRawBytesText(text)) {
        // Bytes are compared, not texts, so another spelling of the same bytes passes.
        if (ParseRawBytesText(RawBytesToText(*bytes)) != bytes) std::abort();
    }
    return 0;
}
