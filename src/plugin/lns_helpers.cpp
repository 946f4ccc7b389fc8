/*
 * Supplies two text helpers: a number as upper-case hexadecimal of fixed width, and the display
 * text for an LNS device state.
 */
#include "plugin/lns_helpers.h"

#include "plugin/plugin_error.h"

namespace tavex::plugin {

std::string ZeroPadHex(std::int32_t value, int width) {
    if (width < 1) return "";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so the shift brings in zeros and the loop ends; -1 becomes FFFFFFFF.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    std::string hex;
    // Runs at least once, so 0 still gives a digit.
    do {
        hex.insert(hex.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    const std::size_t w = static_cast<std::size_t>(width);
    // Too many digits lose the high ones: 0x1A2B at width 2 gives "2B", while 10 at width 4 gives
    // "000A".
    if (hex.size() >= w) return hex.substr(hex.size() - w);
    return std::string(w - hex.size(), '0') + hex;
}

std::string GetDeviceStateText(const language::LanguageState& language, std::int32_t state) {
    switch (state) {
        case lns::device_state::kUnconfigured:
            return PlugInText(language, 5305);
        case lns::device_state::kApplicationless:
            return PlugInText(language, 5306);
        case lns::device_state::kConfiguredOnline:
            return PlugInText(language, 5307);
        case lns::device_state::kConfiguredOffline:
            return PlugInText(language, 5308);
        case lns::device_state::kSoftOffline:
            return PlugInText(language, 5309);
        case lns::device_state::kConfiguredBypass:
            return "Bypass";
        default:
            return PlugInText(language, 3721);
    }
}

}  // namespace tavex::plugin
