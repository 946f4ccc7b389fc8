#pragma once

#include "model/message_texts.h"

namespace tavex::model {

struct ModelState;

// NoSceneBlock and NoOccupancyBlock for the module digits "2233", SixSwitchBlocks for "248A" (exact
// comparison of characters 7 to 10 of CurrentAppDevice's program ID).
void SetDeviceVariantFlags(ModelState& m);

// Reads every configuration property of CurrentAppDevice into Device, Modules and the value-table
// pairs, with the reload progress window, and ends with ChangeCount 0. Every load starts from an
// empty model. The main window takes no input while it runs. On an error the progress window
// closes, the model is left empty with ChangeCount 0, and the error goes to the caller. The progress
// window and the captions of slots without a module show `texts`.
void LoadDeviceModel(ModelState& m, const MessageTexts& texts);

// Empties Device, Modules, the pairs and the weather and block-kind state.
void ClearDeviceModel(ModelState& m);

}  // namespace tavex::model
