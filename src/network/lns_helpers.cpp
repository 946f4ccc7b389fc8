/*
 * Turns an LNS device state into text for display. The state selects a text number, the loaded
 * language texts are asked first, and a small built-in English table fills in when they give an
 * empty string.
 */
#include "network/lns_helpers.h"

#include <map>

#include "language/ui_text.h"

namespace tavex::network {

namespace {

// The text of the current language; until the main window has loaded the texts, the English wording
// of the device states stands in.
std::string StateText(const language::LanguageState& language, int textNumber) {
    // Built once, on the first call, and shared by later ones. A state that gets a new text number
    // above needs its English wording here too, or it shows as empty until the texts are loaded.
    static const std::map<int, std::string> english = {
        {3721, "(unknown)"},         {5305, "Unconfigured"},       {5306, "Applicationless"},
        {5307, "Configured/online"}, {5308, "Configured/offline"}, {5309, "Soft offline"},
    };
    const std::string& loaded = language::UiText(language, textNumber);
    if (!loaded.empty()) return loaded;
    auto it = english.find(textNumber);
    return it == english.end() ? std::string() : it->second;
}

}  // namespace

std::string GetDeviceStateText(const language::LanguageState& language, std::int32_t state) {
    switch (state) {
        case lns::device_state::kUnconfigured:
            return StateText(language, 5305);
        case lns::device_state::kApplicationless:
            return StateText(language, 5306);
        case lns::device_state::kConfiguredOnline:
            return StateText(language, 5307);
        case lns::device_state::kConfiguredOffline:
            return StateText(language, 5308);
        case lns::device_state::kSoftOffline:
            return StateText(language, 5309);
        // Has no text number, so it reads the same in every language.
        case lns::device_state::kConfiguredBypass:
            return "Bypass";
        default:
            return StateText(language, 3721);
    }
}

}  // namespace tavex::network
