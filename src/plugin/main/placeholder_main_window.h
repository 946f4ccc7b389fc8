#pragma once
#include <memory>

#include "plugin/recording_main_window.h"

class QLabel;
class QWidget;

namespace tavex::plugin {

// The main window until the real one is wired in: a plain window that lists the device commands it
// was handed. It records them like RecordingMainWindow and also reports each one on stderr and in
// <installation root>/KRB_TAVEX-commands.log. Closing it while objects are alive only hides it.
class PlaceholderMainWindow : public RecordingMainWindow {
  public:
    PlaceholderMainWindow();
    ~PlaceholderMainWindow() override;

    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetWindowState(int state) override;
    void SetHeight(int twips) override;
    void SetWidth(int twips) override;
    void SetLeft(int twips) override;
    void SetTop(int twips) override;

    void ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                              const CommandRecord& command) override;
    void EndPlugIn() override;

  private:
    void ApplyGeometry();

    std::unique_ptr<QWidget> window_;
    QLabel* list_ = nullptr;
};

}  // namespace tavex::plugin
