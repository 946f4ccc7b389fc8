// "UCPTlookUpTab" texts from LNS: both decoders give a code and the input-kind rewrite is safe.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "values/dim_setting.h"
#include "values/look_up_tab.h"

using namespace tavex;
using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    auto logic = values::LookUpTabToLogicIndex(text);
    Expect(logic >= 0 && logic <= 7);
    auto kind = values::LookUpTabToInputKind(text);
    Expect(kind >= 0 && kind <= 9);
    Expect(values::SetLookUpTabInput(text, "LOGIC").size() <= 11);
    if (auto table = values::LogicChoiceLookUpTab(logic, kind))
        Expect(values::LookUpTabToLogicIndex(*table) == logic);
    return 0;
}
