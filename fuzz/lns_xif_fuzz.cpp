// Program-ID lines of external interface files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/xif_reader.h"
using namespace tavex::lns;
// Feeds the input to the program-ID reader as one text and ignores what it returns, looking only
// for crashes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ReadXifProgramIdText(text);
    return 0;
}
