// Occupancy words, map-input and switch-toggle texts from LNS.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editors/codecs/occupancy.h"

using namespace tavex::codecs;

namespace {
void Expect(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto choice = OccupancyToIndex(text);
    Expect(choice >= 0 && choice <= 5);
    auto active = ParseOccMapInput(text);
    Expect(ParseOccMapInput(BuildOccMapInput(active)) == active);
    auto switches = ParseSwiTog(text);
    Expect(ParseSwiTog(BuildSwiTog(switches)) == switches);
    (void)OccMapInputFlagFromState(text);
    return 0;
}
