// Number texts typed or pasted into the boxes: reading, lenient parsing and clamping never fail,
// and what a box is given to show lies within its range.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "values/clamp_text.h"
#include "values/number_text.h"

using namespace tavex::values;
using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    (void)ParseNumberText(text);
    if (auto value = ReadNumber(text)) {
        std::string formatted = FormatFixed(*value, 2, ',');
        if (std::abs(*value) < 1e15) Expect(ReadNumber(formatted, ',').has_value());
    }
    const auto [typed, box] = SplitAt(text, '|');
    for (int mode : {kWholeNumberMode, kOneDecimalMode}) {
        auto shown = ClampNumberText(typed, -180, 180, mode, box, '.');
        if (shown) {
            auto number = ReadNumber(*shown);
            Expect(number.has_value());
            Expect(*number >= -180 && *number <= 180);
        }
    }
    return 0;
}
