// Map-input texts from LNS: parsing, rebuilding and the input-function recognition never fail, and
// a rebuilt text parses to the same flags.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editors/codecs/input_function.h"
#include "editors/codecs/map_input.h"

using namespace tavex::codecs;

namespace {
void Expect(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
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
