#include <QApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/editor_list.h"
#include "app/main/channel_pump.h"
#include "app/main/program_commands.h"
#include "app/main/server_switches.h"
#include "app/main/stand_alone.h"
#include "app/program_state.h"
#include "mainwindow/framework_window.h"
#include "network/network_state.h"
#include "platform/com/object_server.h"
#include "platform/lns/sim/base_module_responder.h"
#include "plugin/lns_plugin_api.h"
#include "plugin/main_window_host.h"
#include "plugin/plugin_context.h"
#include "plugin/plugin_identity.h"
#include "plugin/server_registration.h"

namespace {

using namespace tavex;

std::string ProgramPath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

int RegisterServer(bool add) {
    std::string error;
    const std::string path = ProgramPath();
    const bool ok = add ? (!path.empty() && plugin::RegisterPlugInServer(path, error))
                        : plugin::UnregisterPlugInServer(error);
    if (!ok) {
        std::cerr << "KRB_TAVEX: the class " << plugin::kProgId << " could not be "
                  << (add ? "registered" : "unregistered") << (error.empty() ? "" : ": ") << error << '\n';
        return 1;
    }
    return 0;
}

int Serve(int argc, char** argv, app::ProgramState& states) {
    // First of all, so that nothing but replies reaches the host.
    std::string error;
    std::optional<com::ChannelFds> fds = com::RedirectStdioForChannel(&error);
    if (!fds) {
        std::cerr << "KRB_TAVEX: no channel to the host: " << error << '\n';
        return 1;
    }
    app::ChooseQtPlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::ProgramCommands commands(states.Registration());
    const mainwindow::WindowContext windowContext = states.Window();
    app::RegisterEditors(states.Panels);
    plugin::MainWindowSlot mainWindow([&windowContext] {
        auto window = mainwindow::MakeMainWindow(windowContext);
        // The stand-in object server's devices answer explicit messages as a base module does.
        window->LcaOS()->SetMessageResponder(lns::sim::MakeBaseModuleResponder());
        return window;
    });
    const plugin::PlugInContext context{commands,        states.Network, states.CommandTable,
                                        states.Language, states.Model,   mainWindow};

    com::ObjectServer server(
        [&context](const std::string& progId) { return plugin::CreatePlugInObject(context, progId); });
    app::ChannelPump pump(*fds, server, [&mainWindow] {
        // The host has gone. A window still shown lives on until the user closes it; without a
        // display nobody can, so the plug-in ends (after a procedure that still runs).
        if (!mainWindow.Loaded()) return QApplication::quit();
        if (mainWindow.Get().Visible() && !app::Headless()) return;
        mainWindow.Get().EndPlugIn();
    });
    const int code = QApplication::exec();
    server.ReleaseAll();
    // However the loop ended, LNS is closed before the process ends.
    network::CloseNetworkState(context.Network);
    // The window's widgets must go while the application object still exists.
    mainWindow.Unload();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    app::ProgramState states;
    switch (app::StartModeFor(args)) {
        case app::StartMode::Embedding:
            return Serve(argc, argv, states);
        case app::StartMode::RegServer:
            return RegisterServer(true);
        case app::StartMode::UnregServer:
            return RegisterServer(false);
        case app::StartMode::StandAlone:
            break;
    }
    return app::RunStandAlone(states.Registration(), args);
}
