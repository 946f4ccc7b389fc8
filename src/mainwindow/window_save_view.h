#pragma once
#include <QDialog>
#include <QPointer>

#include "save/save_view.h"

class fMain;

namespace tavex::mainwindow {

// What the save and the change counter show on the main window: the modeless wait window
// dlgReloadWait, the write indicator shpUnsavedChanges(0), the count
// lblChangeCount(1) with the unsaved-changes marker shpUnsavedChanges(1), and the refill of the shown
// panel.
class WindowSaveView : public save::SaveView {
  public:
    explicit WindowSaveView(fMain& window);
    ~WindowSaveView() override;

    void OpenWaitWindow(const std::string& caption, const std::string& tip) override;
    void CloseWaitWindow() override;
    void ShowWriteIndicator(bool visible, save::IndicatorColour fill) override;
    void ShowChangeCount(std::int32_t count) override;
    void RefillShownPanel() override;

    // The wait window while it is open; nullptr otherwise.
    QDialog* WaitWindow() const { return waitWindow_; }

  private:
    QPointer<fMain> window_;
    QPointer<QDialog> waitWindow_;
    bool waitCursor_ = false;
};

// The count in lblChangeCount(1); the marker's fill red while the count is above 0, otherwise fill
// and border in button face.
void ShowChangeCount(fMain& window, std::int32_t count);

}  // namespace tavex::mainwindow
