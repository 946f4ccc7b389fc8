// Map-input texts from LNS: parsing, rebuilding and the input-function recognition never fail, and
// a rebuilt text parses to the same flags.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "values/input_function.h"
#include "values/map_input.h"

using namespace tavex::values;
using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    auto flags = ParseMapInputText(text);
    auto rebuilt = BuildMapInputText(flags);
    Expect(rebuilt.size() == 31 && ParseMapInputText(rebuilt) == flags);
    for (bool second : {false, true}) {
        int count = CountMappedInputs(text, second);
        Expect(count >= 0 && count <= 8);
    }
    (void)InputSelectorFills(flags);
    (void)MapInputDisplayText(text);

    BlockCommandCodes codes{};
    for (std::size_t i = 0; i < codes.size() && i < size; ++i) codes[i] = data[i] % 12;
    auto function = ClassifyInputFunction(kBlockKindSwi, codes, text, flags);
    Expect(function >= 0 && function <= 9);
    return 0;
}
