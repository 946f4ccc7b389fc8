#include "mainwindow/download_dialog_opener.h"

#include <QApplication>
#include <QPointer>

#include "language/language_state.h"
#include "mainwindow/fmain.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/window_lifecycle.h"
#include "model/model_state.h"
#include "service/download/lns_download_device.h"
#include "service/download/service_message_exchange.h"
#include "service/download_dialog/dlg_download.h"
#include "service/service_state.h"

namespace tavex::mainwindow {
namespace {

// What one dialog works with; it lives as long as the dialog.
struct DownloadParts {
    explicit DownloadParts(const std::shared_ptr<lns::AppDevice>& appDevice)
        : device(appDevice), exchange(service::Service(), appDevice) {}
    service::LnsDownloadDevice device;
    service::ServiceMessageExchange exchange;
};

service::DownloadSession& Session() {
    static service::DownloadSession session;
    return session;
}

fMain* MainWindowOf(QWidget* widget) {
    for (QObject* object = widget; object; object = object->parent())
        if (auto* window = qobject_cast<fMain*>(object)) return window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<fMain*>(top)) return window;
    return nullptr;
}

void OpenDownload(QWidget* parent) {
    const auto appDevice = model::Model().CurrentAppDevice;
    if (!appDevice) return;
    auto parts = std::make_shared<DownloadParts>(appDevice);
    auto* dialog = new service::dlgDownload(parts->device, parts->exchange, service::Service(),
                                            language::Language(), Session(), parent);
    dialog->keepAlive = parts;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<fMain> window = MainWindowOf(parent);
    dialog->onClosed = [window] {
        if (window) window->mnuExtrasExplMsg[0]->setEnabled(true);
    };
    if (qobject_cast<fMain*>(parent)) {
        dialog->show();  // the gesture: the main window stays usable beside it
        return;
    }
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    ServiceSteps().ShowModal(*dialog);
}

}  // namespace

void InstallDownloadDialog(fMain& window) {
    // Ends a running download the way its exit button does.
    struct Closer : DownloadDialogCloser {
        void CloseDownloadDialog(QWidget& widget) override {
            if (auto* dialog = qobject_cast<service::dlgDownload*>(&widget))
                dialog->cmdExit_Click();
            else
                widget.close();
        }
    };
    static Closer closer;
    ServiceSteps().OpenDownload = OpenDownload;
    window.SetDownloadCloser(&closer);
}

}  // namespace tavex::mainwindow
