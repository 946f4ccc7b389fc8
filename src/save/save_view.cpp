/*
 * Keeps one process-wide view that is never null, and hands each newly set one to the model's
 * change counter too.
 */
#include "save/save_view.h"

namespace tavex::save {
namespace {

std::shared_ptr<SaveView>& Installed() {
    static std::shared_ptr<SaveView> view = std::make_shared<NullSaveView>();
    return view;
}

}  // namespace

SaveView& View() {
    return *Installed();
}

void SetSaveView(std::shared_ptr<SaveView> view) {
    Installed() = view ? std::move(view) : std::make_shared<NullSaveView>();
    model::SetChangeCountView(Installed());
}

}  // namespace tavex::save
