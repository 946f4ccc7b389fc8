// Number texts typed or pasted into the boxes: reading, lenient parsing and clamping never fail,
// and what a box is given to show lies within its range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editing/text/clamp_text.h"
#include "editing/text/number_text.h"

using namespace tavex::editing;

namespace {
void Expect(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParseNumberText(text);
    if (auto value = ReadNumber(text)) {
        std::string formatted = FormatFixed(*value, 2, ',');
        if (std::abs(*value) < 1e15) Expect(ReadNumber(formatted, ',').has_value());
    }
    auto bar = text.find('|');
    std::string_view typed = text.substr(0, bar);
    std::string_view box = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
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
