/*
 * Reads the start mode from the arguments and the drawing platform from the environment.
 * ChooseQtPlatform has to run before the QApplication is made, Headless after it, because it asks
 * which platform Qt really uses.
 */
#include "app/main/server_switches.h"

#include <QGuiApplication>
#include <cstdlib>

#include "text/ascii_case.h"

namespace tavex::app::inline main {

namespace {

bool IsSwitch(const std::string& arg, const char* name) {
    return arg.size() > 1 && (arg[0] == '/' || arg[0] == '-') &&
           text::EqualNoCase(std::string_view(arg).substr(1), name);
}

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as not set.
    return value && *value;
}

}  // namespace

StartMode StartModeFor(const std::vector<std::string>& args) {
    // "/regserver" followed by a second argument is therefore a stand-alone start.
    if (args.size() != 1) return StartMode::StandAlone;
    if (IsSwitch(args[0], "Embedding")) return StartMode::Embedding;
    if (IsSwitch(args[0], "regserver")) return StartMode::RegServer;
    if (IsSwitch(args[0], "unregserver")) return StartMode::UnregServer;
    return StartMode::StandAlone;
}

void ChooseQtPlatform() {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

bool Headless() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace tavex::app::inline main
