#include "save/save_state.h"

#include "platform/ui/ui_services.h"

namespace tavex::save {

SaveState& State() {
    static SaveState state;
    return state;
}

void LetMessagesRun() {
    if (State().Pacing.LetMessagesRun) ui::Ui().PumpEvents();
}

}  // namespace tavex::save
