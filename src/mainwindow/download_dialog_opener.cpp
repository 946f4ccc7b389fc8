#include "mainwindow/download_dialog_opener.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <exception>
#include <string>

#include "mainwindow/fmain.h"
#include "mainwindow/service_panel.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "service/download/lns_download_device.h"
#include "service/download/service_message_exchange.h"
#include "service/download_dialog/dlg_download.h"
#include "service/service_state.h"

namespace tavex::mainwindow {
namespace {

// What one dialog works with; it lives as long as the dialog.
struct DownloadParts {
    DownloadParts(service::ServiceState& service, const std::shared_ptr<lns::AppDevice>& appDevice)
        : device(appDevice), exchange(service, appDevice) {}
    service::download::LnsDownloadDevice device;
    service::download::ServiceMessageExchange exchange;
};

// Whether `widget` belongs to the window, through its parents.
bool OwnedBy(const QWidget* widget, const fMain& owner) {
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w == &owner) return true;
    return false;
}

// The property that names the device a dialog was opened for, by its LNS path.
constexpr const char* kDevicePath = "devicePath";

std::string PathOf(const lns::AppDevice& device) {
    try {
        return device.Path();
    } catch (const std::exception&) {
        return {};
    }
}

// The window's open download dialog; nullptr when none is open.
service::download_dialog::dlgDownload* OpenDownloadOf(const fMain& owner) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<service::download_dialog::dlgDownload*>(widget);
        if (dialog && dialog->isVisible() && OwnedBy(dialog, owner)) return dialog;
    }
    return nullptr;
}

// One download dialog per window and so per device: the open one comes forward instead of a second.
bool RaiseOpenDownload(fMain& owner) {
    service::download_dialog::dlgDownload* dialog = OpenDownloadOf(owner);
    if (!dialog) return false;
    if (dialog->isMinimized()) dialog->showNormal();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

// The dialog's versions and its run's readings go through the window's service state, which from now
// on belongs to the next device: a dialog of the device the window leaves closes, as its Close
// button does (a run's log is written when the run ends; a running dialog holds the window, so no
// other device opens meanwhile).
void CloseDownloadOfOtherDevice(fMain& owner, const lns::AppDevice& next) {
    service::download_dialog::dlgDownload* dialog = OpenDownloadOf(owner);
    if (!dialog) return;
    const std::string path = PathOf(next);
    if (!path.empty() && dialog->property(kDevicePath).toString().toStdString() == path) return;
    dialog->cmdExit_Click();
}

void OpenDownload(fMain& owner, QWidget* parent) {
    if (RaiseOpenDownload(owner)) return;
    service::ServiceState& service = owner.Context().Service;
    const auto appDevice = owner.Context().Model.CurrentAppDevice;
    if (!appDevice) return;
    auto parts = std::make_shared<DownloadParts>(service, appDevice);
    auto* dialog = new service::download_dialog::dlgDownload(parts->device, parts->exchange, service,
                                                             owner.Context().Language,
                                                             owner.State().DownloadSession, parent);
    dialog->keepAlive = parts;
    dialog->setProperty(kDevicePath, QString::fromStdString(PathOf(*appDevice)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<fMain> window = &owner;
    dialog->onClosed = [window] {
        if (window) window->mnuExtrasExplMsg[0]->setEnabled(true);
    };
    // The dialog's commands (a download's run above all) work on the window's device wherever the
    // dialog was opened: the host's device command is refused and its hide and end wait until the
    // command has ended, as under the service menu.
    dialog->holdDuringCommand = [window]() -> std::shared_ptr<void> {
        if (!window) return nullptr;
        return std::make_shared<WindowProcedure>(*window);
    };
    if (qobject_cast<fMain*>(parent)) {
        dialog->show();  // the gesture: the main window stays usable beside it
        return;
    }
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    owner.State().ServiceSteps.ShowModal(*dialog);
}

}  // namespace

void InstallDownloadDialog(fMain& window) {
    // Ends a running download the way its exit button does.
    struct Closer : DownloadDialogCloser {
        void CloseDownloadDialog(QWidget& widget) override {
            if (auto* dialog = qobject_cast<service::download_dialog::dlgDownload*>(&widget))
                dialog->cmdExit_Click();
            else
                widget.close();
        }
    };
    static Closer closer;
    fMain* owner = &window;
    window.State().ServiceSteps.OpenDownload = [owner](QWidget* parent) { OpenDownload(*owner, parent); };
    window.State().ServiceSteps.RaiseOpenDownload = [owner] { return RaiseOpenDownload(*owner); };
    window.State().ServiceSteps.CloseDownloadOfOtherDevice = [owner](const lns::AppDevice& next) {
        CloseDownloadOfOtherDevice(*owner, next);
    };
    window.SetDownloadCloser(&closer);
}

}  // namespace tavex::mainwindow
