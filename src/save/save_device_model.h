#pragma once
#include <cstdint>
#include <vector>

#include "model/message_texts.h"
#include "save/failed_writes.h"

namespace tavex::model {
struct ModelState;
}

namespace tavex::save {

struct SaveState;

enum class SaveOutcome {
    Saved,       // every changed value of the visited modules went through the writers
    Refused,     // a save was already running, or a value is invalid; nothing was done
    NotStarted,  // the device's state could not be read; nothing was written
};

struct SaveSummary {
    SaveOutcome Outcome = SaveOutcome::Saved;
    std::vector<FailedWrite> NotWritten;  // reported once at the end; their entries stay changed
};

// The save command: writes every changed value of the opened device (CurrentAppDevice) to LNS: the
// device-level entries, then each module slot that has unsaved changes, kind by kind in the fixed
// write order, then the weather block. Around the writes it shows the wait window and the write
// indicator, and takes a device that is online soft-offline and back online afterwards.
// While it runs the window takes no user input and a second save is refused. At its end the
// change count is what is still changed (the values LNS did not take, which are reported in one
// message), each module's Unsaved flag says whether it still holds such a value, and the shown panel
// is refilled. The selection (CurrentModule, CurrentBlock, CurrentBlockKind) is never moved.
SaveSummary SaveDeviceModel(SaveState& s, model::ModelState& m, const model::MessageTexts& texts);

}  // namespace tavex::save
