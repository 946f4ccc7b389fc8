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

    auto state = codecs::DimSettingToIndex(text);
    Expect(state >= 0 && state <= 4);
    if (auto again = codecs::StateChoiceSetting(state, editing::GetSettingValue(text), ',')) {
        Expect(codecs::DimSettingToIndex(*again) == state);
    }
    auto override = codecs::DimSettingNulToIndex(text);
    Expect(override >= 0 && override <= 5);

    auto position = codecs::BlindSettingToIndex(text);
    Expect((position >= 0 && position <= 5) || position == 7);
    if (auto again = codecs::PositionChoiceSetting(position, '.'))
        Expect(codecs::BlindSettingToIndex(*again) == position);

    auto choice = codecs::SwitchSettingToIndex(text);
    Expect(choice >= 0 && choice <= 3);
    auto switchOverride = codecs::SwitchSettingNulToIndex(text);
    Expect(switchOverride >= 0 && switchOverride <= 4);

    auto alarmEnd = codecs::SwitchStateToIndex(text);
    Expect(alarmEnd >= 0 && alarmEnd <= 2);
    Expect(editing::SwitchStateToCheck(text) == 0 || editing::SwitchStateToCheck(text) == 1);
    (void)editing::GetSettingRotation(text);
    return 0;
}
