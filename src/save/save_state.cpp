/*
 * Ties one view to both the save and the model's change count, and pumps window messages when the
 * pacing allows it.
 */
#include "save/save_state.h"

#include "platform/ui/ui_services.h"

namespace tavex::save {

void InstallSaveView(SaveState& s, model::ModelState& m, std::shared_ptr<SaveView> view) {
    s.View = view ? std::move(view) : std::make_shared<NullSaveView>();
    m.CountView = s.View;
}

void LetMessagesRun(const SaveState& s) {
    if (s.Pacing.LetMessagesRun) ui::Ui().PumpEvents();
}

}  // namespace tavex::save
