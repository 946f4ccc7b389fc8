#pragma once
#include <memory>

#include "platform/ui/forwarding_ui_services.h"

namespace tavex::mainwindow {

// The UI services of a run that nobody can answer (the offscreen platform): a message box is not
// shown but reported on stderr and answered with its default button (the first one when it names
// none), so the run never waits for a click that cannot come. Everything else goes to `desktop`.
class UnattendedUiServices : public ui::ForwardingUiServices {
  public:
    explicit UnattendedUiServices(std::shared_ptr<ui::UiServices> desktop)
        : ForwardingUiServices(std::move(desktop)) {}

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override;
    std::string AskOpenFile(const ui::FileDialogRequest&) override { return ""; }
    std::string AskSaveFile(const ui::FileDialogRequest&) override { return ""; }
    bool OpenDocument(const std::string&) override { return false; }
};

// The answer an unattended box gets.
ui::Answer UnattendedAnswer(const ui::MessageBoxRequest& request);

}  // namespace tavex::mainwindow
