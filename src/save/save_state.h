#pragma once
#include <cstdint>

#include "save/save_view.h"

namespace tavex::save {

// What the save lets the window do between its steps. The benchmark turns it off to time the writes.
struct SavePacing {
    // Let pending window messages run after each text write and each kind section.
    bool LetMessagesRun = true;
};

// The save's own process-wide state. Touched only on the user-interface thread.
struct SaveState {
    // Set while SaveDeviceModel runs; a second save is refused meanwhile.
    bool Running = false;
    // The write indicator shpUnsavedChanges(0).
    bool IndicatorVisible = false;
    IndicatorColour IndicatorFill = IndicatorColour::Yellow;
    // BlinkWriteIndicator calls since its last colour change; lives for the process.
    std::int32_t BlinkCount = 0;
    SavePacing Pacing;
};

SaveState& State();

// Lets pending window messages run, unless the pacing turns it off.
void LetMessagesRun();

}  // namespace tavex::save
