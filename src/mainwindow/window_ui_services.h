#pragma once
#include <QPointer>
#include <memory>

#include "platform/ui/ui_services.h"

class fMain;

namespace tavex::mainwindow {

// The UI services of the window's process: every message box and file dialog is one of the window's
// boxes (WindowBox) while it is open, whichever part of the program shows it; everything goes to
// `services`.
class WindowUiServices : public ui::UiServices {
  public:
    WindowUiServices(fMain& window, std::shared_ptr<ui::UiServices> services);

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override;
    std::string AskOpenFile(const ui::FileDialogRequest& request) override;
    std::string AskSaveFile(const ui::FileDialogRequest& request) override;

    void ShowProgress(const std::string& title, int maximum) override {
        services_->ShowProgress(title, maximum);
    }
    void SetProgress(int value, const std::string& text) override { services_->SetProgress(value, text); }
    void CloseProgress() override { services_->CloseProgress(); }
    void PumpEvents() override { services_->PumpEvents(); }
    void Wait(int milliseconds) override { services_->Wait(milliseconds); }
    void SetBusy(bool busy) override { services_->SetBusy(busy); }
    bool IsBusy() const override { return services_->IsBusy(); }
    bool OpenDocument(const std::string& path) override { return services_->OpenDocument(path); }

  private:
    template <class Ask>
    auto WhileOpen(Ask ask);

    QPointer<fMain> window_;
    std::shared_ptr<ui::UiServices> services_;
};

// Installs `services` as the process's UI services, their boxes counted as the window's.
void InstallWindowUi(fMain& window, std::shared_ptr<ui::UiServices> services);

}  // namespace tavex::mainwindow
