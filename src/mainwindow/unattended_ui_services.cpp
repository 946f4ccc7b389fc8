/*
 * Answers message boxes without showing them: UnattendedAnswer picks the button, and ShowMessage
 * logs box and answer to stderr.
 */
#include "mainwindow/unattended_ui_services.h"

#include <iostream>

namespace tavex::mainwindow {

namespace {

const char* Name(ui::Answer answer) {
    switch (answer) {
        case ui::Answer::Ok:
            return "OK";
        case ui::Answer::Cancel:
            return "Cancel";
        case ui::Answer::Yes:
            return "Yes";
        case ui::Answer::No:
            return "No";
        case ui::Answer::Abort:
            return "Abort";
        case ui::Answer::Retry:
            return "Retry";
        case ui::Answer::Ignore:
            return "Ignore";
    }
    return "?";
}

}  // namespace

ui::Answer UnattendedAnswer(const ui::MessageBoxRequest& request) {
    // A named default wins over the button set: YesNo with default No gives No, without a default
    // Yes.
    if (request.defaultButton) return *request.defaultButton;
    switch (request.buttons) {
        case ui::Buttons::Ok:
        case ui::Buttons::OkCancel:
            return ui::Answer::Ok;
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel:
            return ui::Answer::Yes;
        case ui::Buttons::AbortRetryIgnore:
            // Abort also ends the loop in RunStepStatement, where Retry would run a failing
            // statement again and again.
            return ui::Answer::Abort;
        case ui::Buttons::RetryCancel:
            return ui::Answer::Retry;
    }
    return ui::Answer::Ok;
}

ui::Answer UnattendedUiServices::ShowMessage(const ui::MessageBoxRequest& request) {
    const ui::Answer answer = UnattendedAnswer(request);
    // A text with line breaks, such as the question of ReadCommand, spreads its entry over several
    // lines.
    std::cerr << "KRB_TAVEX: message box \"" << request.title << "\": " << request.text << " -> "
              << Name(answer) << '\n';
    return answer;
}

}  // namespace tavex::mainwindow
