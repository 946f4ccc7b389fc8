/*
 * Holds the process's one UiServices pointer, which Ui() dereferences and SetUi() replaces; it is
 * never null, because a null argument installs a new ScriptedUiServices.
 */
#include "platform/ui/ui_services.h"

#include "platform/ui/scripted_ui_services.h"

namespace tavex::ui {

namespace {
std::shared_ptr<UiServices>& Current() {
    static std::shared_ptr<UiServices> services = std::make_shared<ScriptedUiServices>();
    return services;
}
}  // namespace

// The reference does not keep the object alive, so do not hold it across a SetUi().
UiServices& Ui() { return *Current(); }

void SetUi(std::shared_ptr<UiServices> services) {
    Current() = services ? std::move(services) : std::make_shared<ScriptedUiServices>();
}

}  // namespace tavex::ui
