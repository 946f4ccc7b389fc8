// Switch-state and occupancy words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/property_format.h"
using namespace tavex::lns;
// Runs one text through both word tests and the matching format checks; the results are dropped,
// so only a crash or an escaping exception stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)IsSwitchStateWord(text);
    (void)IsOccupancyWord(text);
    (void)CheckValueText(PropertyFormat::Switch(), text);
    (void)CheckValueText(PropertyFormat::Occupancy(), text);
    return 0;
}
