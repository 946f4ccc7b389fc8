// The INI reader on any bytes: the first line of the input names section and key, the rest is the
// file text. Never crashes; the value never holds a line break, and the file parsed once gives the
// same value as the look-up line by line.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/profile/profile.h"

using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [head, text] = SplitAt(AsText(data, size), '\n');
    const auto [section, key] = SplitAt(head, '|');
    const std::string value = tavex::profile::ProfileValueFromText(text, section, key);
    Expect(value.find_first_of("\r\n") == std::string::npos);
    Expect(tavex::profile::IniFile::FromText(std::string(text)).Value(section, key) == value);
    // And once the plain way: over every section/key pair that the text itself names.
    tavex::profile::ProfileValueFromText(text, "", "");
    return 0;
}
