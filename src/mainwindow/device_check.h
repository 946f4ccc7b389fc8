#pragma once
#include <cstdint>
#include <string>

#include "language/language_state.h"

namespace tavex::mainwindow {

// The state text of an LNS device state code: the texts of 2, 3, 4, 6, 12 and 140 in the current
// language, "?" for any other code.
std::string DeviceStateTextOf(const language::LanguageState& language, std::int32_t code);

// The question that offers to switch a soft-offline device online.
struct OnlineOffer {
    std::string prompt;
    std::string title;
};
OnlineOffer OnlineOfferFor(const language::LanguageState& language, const std::string& deviceName,
                           std::int32_t code);

}  // namespace tavex::mainwindow
