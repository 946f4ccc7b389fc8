#pragma once
#include <cstdint>
#include <memory>

#include "model/model_state.h"
#include "save/save_view.h"

namespace tavex::save {

// What the save lets the window do between its steps. The benchmark turns it off to time the writes.
struct SavePacing {
    // Let pending window messages run after each text write and each kind section.
    bool LetMessagesRun = true;
};

// The save's own state, passed by reference to every save routine. Touched only on the
// user-interface thread.
struct SaveState {
    // Set while SaveDeviceModel runs; a second save is refused meanwhile.
    bool Running = false;
    // The write indicator shpUnsavedChanges(0).
    bool IndicatorVisible = false;
    IndicatorColour IndicatorFill = IndicatorColour::Yellow;
    // BlinkWriteIndicator calls since its last colour change; lives for the process.
    std::int32_t BlinkCount = 0;
    SavePacing Pacing;
    // Where the save shows itself; never null (a NullSaveView until one is installed).
    std::shared_ptr<SaveView> View = std::make_shared<NullSaveView>();
};

// Installs `view` as the save's view and as the device context's count view, so both show on the
// same window. nullptr goes back to showing nothing.
void InstallSaveView(SaveState& s, model::ModelState& m, std::shared_ptr<SaveView> view);

// Lets pending window messages run, unless the pacing turns it off.
void LetMessagesRun(const SaveState& s);

}  // namespace tavex::save
