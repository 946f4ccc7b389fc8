#pragma once
#include <memory>

#include "platform/ui/ui_services.h"

namespace tavex::mainwindow {

// The UI services of a run that nobody can answer (the offscreen platform): a message box is not
// shown but reported on stderr and answered with its default button (the first one when it names
// none), so the run never waits for a click that cannot come. Everything else goes to `desktop`.
class UnattendedUiServices : public ui::UiServices {
  public:
    explicit UnattendedUiServices(std::shared_ptr<ui::UiServices> desktop) : desktop_(std::move(desktop)) {}

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override;
    std::string AskOpenFile(const ui::FileDialogRequest&) override { return ""; }

    void ShowProgress(const std::string& title, int maximum) override {
        desktop_->ShowProgress(title, maximum);
    }
    void SetProgress(int value, const std::string& text) override { desktop_->SetProgress(value, text); }
    void CloseProgress() override { desktop_->CloseProgress(); }
    void PumpEvents() override { desktop_->PumpEvents(); }
    void Wait(int milliseconds) override { desktop_->Wait(milliseconds); }
    void SetBusy(bool busy) override { desktop_->SetBusy(busy); }
    bool IsBusy() const override { return desktop_->IsBusy(); }
    bool OpenDocument(const std::string&) override { return false; }

  private:
    std::shared_ptr<ui::UiServices> desktop_;
};

// The answer an unattended box gets.
ui::Answer UnattendedAnswer(const ui::MessageBoxRequest& request);

}  // namespace tavex::mainwindow
