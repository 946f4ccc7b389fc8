/*
 * Runs a statement repeatedly until it succeeds or the answer to its error box is something other
 * than Retry.
 */
#include "mainwindow/step_errors.h"

#include "platform/com/automation_error.h"
#include "platform/lns/lns_error.h"
#include "platform/ui/ui_services.h"

namespace tavex::mainwindow {

std::string ErrorDescription(const std::exception& error) {
    // The specific error types come first because what() is only the fallback for the others.
    if (auto* lns = dynamic_cast<const lns::LnsError*>(&error)) return lns->Description();
    if (auto* automation = dynamic_cast<const com::AutomationError*>(&error))
        return automation->Description();
    return error.what();
}

StepOutcome RunStepStatement(const std::string& step, const std::function<void()>& statement,
                             const std::function<void()>& beforeBox) {
    for (;;) {
        std::string description;
        try {
            statement();
            return {};
        } catch (const std::exception& e) {
            description = ErrorDescription(e);
        }
        // Runs again before each further box when a retry fails too, so it must bear repeated
        // calls.
        if (beforeBox) beforeBox();
        ui::MessageBoxRequest box;
        box.text = description;
        box.title = "fMain " + step;
        box.buttons = ui::Buttons::AbortRetryIgnore;
        box.icon = ui::Icon::Critical;
        const ui::Answer answer = ui::Ui().ShowMessage(box);
        if (answer == ui::Answer::Retry) continue;
        // Any answer but Retry and Ignore counts as Aborted.
        return {answer == ui::Answer::Ignore ? StepAnswer::Ignored : StepAnswer::Aborted, description};
    }
}

}  // namespace tavex::mainwindow
