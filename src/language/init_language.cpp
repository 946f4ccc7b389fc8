/*
 * Obtains a working language object and has the captions set from it, turning to German for as
 * long as the user agrees. Creating the object and running the setters form one attempt in
 * InitLanguage; a failure of either goes to ConfirmGermanFallback, whose answer ends the function
 * or starts the next attempt.
 */
#include "language/init_language.h"

#include <cstdint>
#include <string>

#include "language/language_code.h"
#include "language/language_object.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"

namespace tavex::language {

namespace {

struct Failure {
    std::uint32_t number = 0;
    std::string description;
};

// Both boxes of the German fallback; true when the user wants to go on.
bool ConfirmGermanFallback(const Failure& failure) {
    ui::MessageBoxRequest error;
    error.title = "KRB_TAVEX - Init Language";
    // The number is shown as signed, so 0x80004005 appears as -2147467259.
    error.text = "Sprachdatei nicht gefunden. Es wird Deutsch verwendet.\r\n\r\nFehler: " +
                 std::to_string(static_cast<std::int32_t>(failure.number)) + " / " + failure.description;
    error.buttons = ui::Buttons::Ok;
    error.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(error);

    ui::MessageBoxRequest question;
    question.title = kApplicationTitle;
    question.text = "Weitermachen?";
    question.buttons = ui::Buttons::YesNo;
    question.icon = ui::Icon::None;
    return ui::Ui().ShowMessage(question) == ui::Answer::Yes;
}

}  // namespace

bool InitLanguage(LanguageState& state, const std::function<void()>& setCaptions) {
    std::string progId = GetLanguageProgId(state, state.CurrentLanguage);
    if (state.CurrentLanguage.size() != 2) state.CurrentLanguage = "DE";
    // LanguageProgId keeps the first choice even after a fallback, which is recorded in
    // FallbackProgId. Clearing that one makes CreateLanguageResource go by CurrentLanguage again.
    state.LanguageProgId = progId;
    state.LanguageResource.reset();
    state.FallbackProgId.clear();

    for (;;) {
        Failure failure;
        try {
            // Stored before the setters run, because CaptionText takes the object from the state.
            state.LanguageResource = NewLanguageObject(state, progId);
            if (setCaptions) setCaptions();
            break;
        } catch (const com::AutomationError& e) {
            failure = {e.Number(), e.Description()};
        } catch (const std::exception& e) {
            failure = {0, e.what()};
        }
        // A retry always starts from a new German object: the object that failed would only fail
        // the same way again.
        state.LanguageResource.reset();
        if (!ConfirmGermanFallback(failure)) return false;
        progId = kGermanLanguageProgId;
        state.FallbackProgId = progId;
        state.CurrentLanguage = "DE";
    }
    // Must follow the loop: a fallback from "EN" to "DE" changes the separator from "." to ",".
    SetDecimalSeparator(state, "");
    return true;
}

}  // namespace tavex::language
