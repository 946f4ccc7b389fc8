// Declared property formats as the network database stores them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto format = ParsePropertyFormat(text)) {
        // A stored format must read back as itself.
        if (ParsePropertyFormat(format->ToText()) != format) std::abort();
        (void)CheckValueText(*format, text);
    }
    return 0;
}
