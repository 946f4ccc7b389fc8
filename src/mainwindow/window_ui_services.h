#pragma once
#include <QPointer>
#include <memory>

#include "platform/ui/forwarding_ui_services.h"

class fMain;

namespace tavex::mainwindow {

// The UI services of the window's process: every message box and file dialog is one of the window's
// boxes (WindowBox) while it is open, whichever part of the program shows it; everything goes to
// `services`.
class WindowUiServices : public ui::ForwardingUiServices {
  public:
    WindowUiServices(fMain& window, std::shared_ptr<ui::UiServices> services);

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override;
    std::string AskOpenFile(const ui::FileDialogRequest& request) override;
    std::string AskSaveFile(const ui::FileDialogRequest& request) override;

  private:
    QPointer<fMain> window_;
};

// Installs `services` as the process's UI services, their boxes counted as the window's.
void InstallWindowUi(fMain& window, std::shared_ptr<ui::UiServices> services);

}  // namespace tavex::mainwindow
