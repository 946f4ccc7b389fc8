// The INI reader on any bytes: the first line of the input names section and key, the rest is the
// file text. Never crashes; the value never holds a line break.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/profile/profile.h"

using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [head, text] = SplitAt(AsText(data, size), '\n');
    const auto [section, key] = SplitAt(head, '|');
    const std::string value = tavex::platform::ProfileValueFromText(text, section, key);
    Expect(value.find_first_of("\r\n") == std::string::npos);
    // And once the plain way: over every section/key pair that the text itself names.
    tavex::platform::ProfileValueFromText(text, "", "");
    return 0;
}
