#pragma once
#include <cstdint>
#include <string>

#include "language/language_state.h"
#include "platform/lns/lns.h"

namespace tavex::network {

// The LNS device state as a text of the current language; 140 is "Bypass", unknown states
// "(unknown)" (text 3721).
std::string GetDeviceStateText(const language::LanguageState& language, std::int32_t state);

}  // namespace tavex::network
