// The INI reader on any bytes: the first line of the input names section and key, the rest is the
// file text. Never crashes; the value never holds a line break.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t nl = input.find('\n');
    std::string_view head = nl == std::string_view::npos ? input : input.substr(0, nl);
    std::string_view text = nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1);
    std::size_t bar = head.find('|');
    std::string_view section = head.substr(0, bar);
    std::string_view key = bar == std::string_view::npos ? std::string_view() : head.substr(bar + 1);
    std::string value = tavex::platform::ProfileValueFromText(text, section, key);
    if (value.find_first_of("\r\n") != std::string::npos) std::abort();
    // And once the plain way: over every section/key pair that the text itself names.
    tavex::platform::ProfileValueFromText(text, "", "");
    return 0;
}
