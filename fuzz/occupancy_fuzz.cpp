// Occupancy words, map-input and switch-toggle texts from LNS.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "values/occupancy.h"

using namespace tavex::values;
using namespace tavex::fuzz;

// Checks that the occupancy code stays within 0 to 5 and that map-input and switch-toggle values
// survive being built into text and parsed again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    auto choice = OccupancyToIndex(text);
    Expect(choice >= 0 && choice <= 5);
    auto active = ParseOccMapInput(text);
    // Parsed values are compared, since the built text may differ from the input.
    Expect(ParseOccMapInput(BuildOccMapInput(active)) == active);
    auto switches = ParseSwiTog(text);
    Expect(ParseSwiTog(BuildSwiTog(switches)) == switches);
    (void)OccMapInputFlagFromState(text);
    return 0;
}
