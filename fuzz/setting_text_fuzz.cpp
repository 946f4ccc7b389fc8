// Setting texts as LNS hands them out: every decoder gives one of its codes, and the texts the
// editors write for a decoded choice decode to that choice again.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "values/blind_setting.h"
#include "values/dim_setting.h"
#include "values/setting_text.h"
#include "values/switch_setting.h"

using namespace tavex;
using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);

    auto state = values::DimSettingToIndex(text);
    Expect(state >= 0 && state <= 4);
    if (auto again = values::StateChoiceSetting(state, values::GetSettingValue(text), ',')) {
        Expect(values::DimSettingToIndex(*again) == state);
    }
    auto override = values::DimSettingNulToIndex(text);
    Expect(override >= 0 && override <= 5);

    auto position = values::BlindSettingToIndex(text);
    Expect((position >= 0 && position <= 5) || position == 7);
    if (auto again = values::PositionChoiceSetting(position, '.'))
        Expect(values::BlindSettingToIndex(*again) == position);

    auto choice = values::SwitchSettingToIndex(text);
    Expect(choice >= 0 && choice <= 3);
    auto switchOverride = values::SwitchSettingNulToIndex(text);
    Expect(switchOverride >= 0 && switchOverride <= 4);

    auto alarmEnd = values::SwitchStateToIndex(text);
    Expect(alarmEnd >= 0 && alarmEnd <= 2);
    Expect(values::SwitchStateToCheck(text) == 0 || values::SwitchStateToCheck(text) == 1);
    (void)values::GetSettingRotation(text);
    return 0;
}
