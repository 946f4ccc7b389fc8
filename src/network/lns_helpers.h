#pragma once
#include <cstdint>
#include <string>

#include "language/language_state.h"
#include "platform/lns/lns.h"
#include "text/zero_pad_hex.h"

namespace tavex::network {

// One implementation for every layer; the callers that name it here keep doing so.
using text::ZeroPadHex;

// The LNS device state as a text of the current language; 140 is "Bypass", unknown states
// "(unknown)" (text 3721).
std::string GetDeviceStateText(const language::LanguageState& language, std::int32_t state);

}  // namespace tavex::network
