#include "app/main/stand_alone.h"

#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/main/server_switches.h"
#include "mainwindow/qt_ui_services.h"
#include "mainwindow/unattended_ui_services.h"
#include "platform/com/automation_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/registration/command_line.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/ui/f_register_plugin.h"

namespace tavex::plugin {

namespace {

// A silent run: no box, one line on the console, the exit code says what happened.
int Silently(const char* what, RegistrationOutcome (*action)(std::int32_t), std::int32_t mode) {
    try {
        const RegistrationOutcome outcome = action(mode);
        (outcome == RegistrationOutcome::Failed ? std::cerr : std::cout)
            << "KRB_TAVEX: " << what << ": " << DescribeOutcome(outcome) << '\n';
        return ExitCodeFor(outcome);
    } catch (const std::exception& e) {
        const auto* automation = dynamic_cast<const com::AutomationError*>(&e);
        std::cerr << "KRB_TAVEX: " << what
                  << " failed: " << (automation ? automation->Description() : e.what()) << '\n';
        return 1;
    }
}

int Window() {
    ChooseQtPlatform();
    int argc = 1;
    char name[] = "KRB_TAVEX";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto desktop = std::make_shared<mainwindow::QtUiServices>();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        ui::SetUi(std::make_shared<mainwindow::UnattendedUiServices>(desktop));
    else
        ui::SetUi(desktop);
    const int code = RunRegistrationWindow();
    ui::SetUi(nullptr);
    return code;
}

}  // namespace

int RunStandAlone(const std::vector<std::string>& args) {
    const StartAction action = ParseRegistrationCommandLine(args);
    switch (action.kind) {
        case StartAction::RegisterPlugIn:
            return Silently(
                "plug-in registration",
                [](std::int32_t) { return RegisterPlugIn(language::Language(), false); }, 0);
        case StartAction::DeregisterPlugIn:
            return Silently(
                "plug-in deregistration",
                [](std::int32_t mode) {
                    return DeregisterPlugIn(plugin::Network(), plugin::Deregistration(), mode, false);
                },
                action.mode);
        case StartAction::ShowWindow:
            break;
    }
    return Window();
}

}  // namespace tavex::plugin
