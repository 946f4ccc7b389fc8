#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ui/ui_services.h"

class QProgressDialog;

namespace tavex::mainwindow {

class BusyInputFilter;

// The desktop's UI services: message boxes, the open-file dialog, the progress window, event pumping,
// waits that keep painting, the busy state of the main window and opening documents.
class QtUiServices : public ui::UiServices {
  public:
    // mainWindow: the window that takes no input while busy and parents the dialogs (may be null).
    explicit QtUiServices(QWidget* mainWindow = nullptr);
    ~QtUiServices() override;

    void SetMainWindow(QWidget* mainWindow);

    ui::Answer ShowMessage(const ui::MessageBoxRequest& request) override;
    std::string AskOpenFile(const ui::FileDialogRequest& request) override;
    std::string AskSaveFile(const ui::FileDialogRequest& request) override;

    void ShowProgress(const std::string& title, int maximum) override;
    void SetProgress(int value, const std::string& text) override;
    void CloseProgress() override;

    void PumpEvents() override;
    void Wait(int milliseconds) override;

    void SetBusy(bool busy) override;
    bool IsBusy() const override { return busyDepth_ > 0; }

    bool OpenDocument(const std::string& path) override;

  private:
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<BusyInputFilter> busyFilter_;
    QPointer<QProgressDialog> progress_;
    int busyDepth_ = 0;
};

}  // namespace tavex::mainwindow
