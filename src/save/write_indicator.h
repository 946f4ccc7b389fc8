#pragma once
#include <string_view>

#include "save/save_state.h"

namespace tavex::save {

// Called at the start of every property write: the indicator changes between yellow and red on the
// first call of the process and then on every third call, counted across saves.
void BlinkWriteIndicator(SaveState& s);

// "ON" shows the indicator yellow, "OFF" hides it together with lblChangeCount(0); any other text
// (letter case counts) does nothing.
void ShowWriteIndicator(SaveState& s, std::string_view mode);

}  // namespace tavex::save
