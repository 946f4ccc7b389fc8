/*
 * Runs the program without a host: the parsed command line picks a silent registration, a silent
 * deregistration or the registration window. The silent routes make no QApplication and go through
 * Silently, which turns an outcome or an exception into one console line and an exit code. The
 * window route first sets up Qt, its translations and the UI services.
 */
#include "app/main/stand_alone.h"

#include <QApplication>
#include <QGuiApplication>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/main/server_switches.h"
#include "language/language_code.h"
#include "mainwindow/qt_translations.h"
#include "mainwindow/qt_ui_services.h"
#include "mainwindow/unattended_ui_services.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/registration/command_line.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/ui/f_register_plugin.h"

namespace tavex::app::inline main {

namespace {

// The text on one line: line breaks become blanks.
std::string OneLine(std::string text) {
    // Each character is replaced on its own, so a CR LF pair leaves two blanks.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// A silent run: no box, one line on the console, the exit code says what happened. A failure says
// what failed and why.
int Silently(const char* what,
             const std::function<plugin::registration::RegistrationOutcome(std::string*)>& action) {
    // An action can fail in two ways, by returning Failed with its reason in `failure` or by
    // throwing; both end as one line on standard error.
    try {
        std::string failure;
        const plugin::registration::RegistrationOutcome outcome = action(&failure);
        if (outcome == plugin::registration::RegistrationOutcome::Failed)
            std::cerr << "KRB_TAVEX: " << what << " failed: "
                      << (failure.empty() ? std::string("the reason is unknown") : OneLine(failure)) << '\n';
        else
            std::cout << "KRB_TAVEX: " << what << ": " << plugin::registration::DescribeOutcome(outcome)
                      << '\n';
        return plugin::registration::ExitCodeFor(outcome);
    } catch (const std::exception& e) {
        // An automation error is reported by its own description, any other exception by what().
        const auto* automation = dynamic_cast<const com::AutomationError*>(&e);
        std::cerr << "KRB_TAVEX: " << what
                  << " failed: " << OneLine(automation ? automation->Description() : e.what()) << '\n';
        return 1;
    }
}

int Window(const plugin::registration::RegistrationContext& states) {
    // Must come before the QApplication below, which reads QT_QPA_PLATFORM while it is
    // constructed.
    ChooseQtPlatform();
    // QApplication keeps referring to argc and argv, so they are declared before it and outlive
    // it.
    int argc = 1;
    char name[] = "KRB_TAVEX";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // The buttons of Qt's boxes speak the stored language, as the window's texts do.
    mainwindow::UseQtTranslations(language::StoredLanguageCode());
    // Offscreen no user can answer anything, so the unattended services are installed instead and
    // are handed these desktop ones.
    auto desktop = std::make_shared<mainwindow::QtUiServices>();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        ui::SetUi(std::make_shared<mainwindow::UnattendedUiServices>(desktop));
    else
        ui::SetUi(desktop);
    const int code = plugin::registration::ui::RunRegistrationWindow(states);
    // Withdrawn while the application object still exists, so that no Qt-based services stay
    // installed after it.
    ui::SetUi(nullptr);
    return code;
}

}  // namespace

int RunStandAlone(const plugin::registration::RegistrationContext& states,
                  const std::vector<std::string>& args) {
    const plugin::registration::StartAction action = plugin::registration::ParseRegistrationCommandLine(args);
    switch (action.kind) {
        case plugin::registration::StartAction::RegisterPlugIn:
            return Silently("plug-in registration", [&states](std::string* failure) {
                return plugin::registration::RegisterPlugIn(states.Language, false, failure);
            });
        case plugin::registration::StartAction::DeregisterPlugIn:
            return Silently("plug-in deregistration", [&states, &action](std::string* failure) {
                return plugin::registration::DeregisterPlugIn(states, action.mode, false, failure);
            });
        case plugin::registration::StartAction::ShowWindow:
            // Leaves the switch for the window below.
            break;
    }
    return Window(states);
}

}  // namespace tavex::app::inline main
