#pragma once
#include <QColor>
#include <functional>

class QDialog;
class QWidget;

class fMain;

namespace tavex::lns {
class AppDevice;
}

namespace tavex::mainwindow {

// The colours of the detected-module labels: button face, red and amber.
QColor DetectedLabelColour(int colour);

// Connects the service functions to the window: the device panel they write (detected modules,
// firmware versions, the module-info button), the module detection behind the Refresh button and
// the node panel, and the service menu of the Extras menu.
void InstallServiceFunctions(fMain& window);

// How one window shows the service dialogs; tests replace the modal steps.
struct ServiceWindowSteps {
    // The password prompt, modal; true when the password was entered.
    std::function<bool(QWidget* parent)> AskPassword;
    // Shows a service dialog modally.
    std::function<void(QDialog& dialog)> ShowModal;
    // The firmware download dialog, modeless beside the main window; unset while there is none.
    std::function<void(QWidget* parent)> OpenDownload;
    // Brings the window's open download dialog forward; false when none is open.
    std::function<bool()> RaiseOpenDownload;
    // Closes the window's idle download dialog when it was opened for another device than `next`,
    // which the window opens now.
    std::function<void(const lns::AppDevice& next)> CloseDownloadOfOtherDevice;
};

}  // namespace tavex::mainwindow
