// The plug-in program's server, as KRB_TAVEX -Embedding runs it, with a user at its window for the
// tests that run the host as a process of its own. Once the host has shown a device, the user does
// what $TAVEX_TEST_USER says and keeps the dialog open for $TAVEX_TEST_USER_MS milliseconds, while
// the window's events (the host's requests among them) go on:
//   "exit-with-change"  turns the first lamp block's power-up value to On, chooses File / Exit and
//                       then answers Yes to "save now?";
//   "service-menu"      opens Extras / service functions with the password, then closes the menu;
//   "exit"              chooses File / Exit and answers Yes to ending the plug-in a host uses.
//   "gesture-download"  Ctrl + right click on the base module's picture, the password, the demo
//                       firmware in the download dialog beside the window, and Start.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/editor_list.h"
#include "app/main/channel_pump.h"
#include "app/main/program_commands.h"
#include "app/program_state.h"
#include "editors/lma/lma_panel.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/qt_ui_services.h"
#include "mainwindow/unattended_ui_services.h"
#include "mainwindow/window_state.h"
#include "mainwindow/window_ui_services.h"
#include "network/network_state.h"
#include "platform/com/object_server.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/ui/forwarding_ui_services.h"
#include "plugin/lns_plugin_api.h"
#include "plugin/plugin_context.h"
#include "service/dialogs/frm_special_functions.h"
#include "service/download_dialog/dlg_download.h"
#include "service/service_state.h"

namespace {

using namespace tavex;

// Lets the window's events run for `ms` milliseconds: the user looks at an open dialog.
void Linger(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window's UI services, but a yes/no question asked once the user has acted stays open for a
// while and is answered Yes.
class UserAtTheWindow : public ui::ForwardingUiServices {
  public:
    UserAtTheWindow(std::shared_ptr<ui::UiServices> window, int ms)
        : ForwardingUiServices(std::move(window)), ms_(ms) {}

    bool acting = false;
    // The file the user picks in an open dialog; none: the window's own dialog.
    std::string file;

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override {
        if (!acting || request.buttons != ui::Buttons::YesNo) return Inner().ShowMessage(request);
        std::cerr << "user: the question \"" << request.text << "\" is open\n";
        Linger(ms_);
        std::cerr << "user: Yes\n";
        return ui::Answer::Yes;
    }
    std::string AskOpenFile(const ui::FileDialogRequest& request) override {
        return file.empty() ? Inner().AskOpenFile(request) : file;
    }

  private:
    int ms_;
};

void ExitWithChange(fMain& window, UserAtTheWindow& user) {
    window.TreeView1_NodeClick(window.FindTreeNode(QStringLiteral("LMA_0_0")));
    QComboBox* power = editors::lma::LmaPanel::Of(&window)->cbxLMApower[0];
    power->setCurrentIndex(power->count() - 1);
    std::cerr << "user: power-up " << power->currentText().toStdString() << ", File / Exit\n";
    user.acting = true;
    window.mnuExit->trigger();
}

void OpenServiceMenu(fMain& window, int ms) {
    mainwindow::ServiceWindowSteps& steps = window.State().ServiceSteps;
    steps.AskPassword = [&window](QWidget*) {
        window.Context().Service.ServiceUnlocked = true;
        return true;
    };
    steps.ShowModal = [ms](QDialog& dialog) {
        if (!qobject_cast<service::dialogs::frmSpecialFunctions*>(&dialog)) return;
        std::cerr << "user: the service menu is open\n";
        Linger(ms);
        std::cerr << "user: the service menu is closed\n";
    };
    window.mnuExtrasExplMsg[0]->trigger();
}

void DownloadThroughTheGesture(fMain& window, UserAtTheWindow& user) {
    window.State().ServiceSteps.AskPassword = [&window](QWidget*) {
        window.Context().Service.ServiceUnlocked = true;
        return true;
    };
    auto* picture = window.findChild<QWidget*>(QStringLiteral("imgBcLon"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    QApplication::sendEvent(picture, &press);
    QPointer<service::download_dialog::dlgDownload> dialog;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<service::download_dialog::dlgDownload*>(widget); d && d->isVisible())
            dialog = d;
    if (!dialog) {
        std::cerr << "user: no download dialog came up\n";
        return;
    }
    user.file = DEMO_FIRMWARE_PATH;
    dialog->mnuHexFileOpen->trigger();
    std::cerr << "user: the download starts\n";
    dialog->cmdDownload->click();
    std::cerr << "user: the download has ended, the dialog shows "
              << (dialog ? dialog->lblTiVersionDevice[1]->text().toStdString() : "nothing") << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<com::ChannelFds> fds = com::RedirectStdioForChannel();
    if (!fds) return 1;
    const char* what = std::getenv("TAVEX_TEST_USER");
    const std::string act = what ? what : "";
    const char* msText = std::getenv("TAVEX_TEST_USER_MS");
    const int ms = msText ? std::atoi(msText) : 1000;

    app::ProgramState states;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::ProgramCommands commands(states.Registration());
    const mainwindow::WindowContext windowContext = states.Window();
    app::RegisterEditors(states.Panels);
    fMain* window = nullptr;
    std::shared_ptr<UserAtTheWindow> user;
    plugin::MainWindowSlot mainWindow([&] {
        auto host = mainwindow::MakeMainWindow(windowContext);
        host->LcaOS()->SetMessageResponder(lns::sim::MakeBaseModuleResponder());
        window = &static_cast<mainwindow::FrameworkWindow&>(*host).Window();
        // Offscreen: the boxes nobody else answers get their default button.
        user = std::make_shared<UserAtTheWindow>(std::make_shared<mainwindow::UnattendedUiServices>(
                                                     std::make_shared<mainwindow::QtUiServices>(window)),
                                                 ms);
        mainwindow::InstallWindowUi(*window, user);
        return host;
    });
    const plugin::PlugInContext context{commands,        states.Network, states.CommandTable,
                                        states.Language, states.Model,   mainWindow};
    com::ObjectServer server(
        [&context](const std::string& progId) { return plugin::CreatePlugInObject(context, progId); });
    app::ChannelPump pump(*fds, server, [&mainWindow] {
        if (!mainWindow.Loaded()) return QApplication::quit();
        mainWindow.Get().EndPlugIn();
    });

    // The user acts once the host has shown a device.
    QTimer look;
    bool acted = false;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (acted || !window || !window->isVisible() || !window->FindTreeNode(QStringLiteral("DEV"))) return;
        acted = true;
        look.stop();
        if (act == "exit-with-change") ExitWithChange(*window, *user);
        if (act == "service-menu") OpenServiceMenu(*window, ms);
        if (act == "exit") {
            std::cerr << "user: File / Exit\n";
            user->acting = true;
            window->mnuExit->trigger();
        }
        if (act == "gesture-download") DownloadThroughTheGesture(*window, *user);
    });
    look.start(100);

    const int code = QApplication::exec();
    server.ReleaseAll();
    network::CloseNetworkState(context.Network);
    mainWindow.Unload();
    return code;
}
