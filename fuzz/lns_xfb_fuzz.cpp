// Converted interface files: any bytes are refused or read, and what is made reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/xfb_format.h"
using namespace tavex::lns;
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)ParseXfb(bytes);
    if (const auto made = MakeXfb(bytes)) {
        const auto back = ParseXfb(*made);
        if (!back || back->interfaceText != bytes) std::abort();
    }
    return 0;
}
