#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/network_state.h"
#include "plugin/main_window_host.h"

namespace tavex::test {

// A main window without a window for the plug-in framework's tests: it keeps the properties the
// host sets and records every device command it is handed.
class RecordingMainWindow : public plugin::MainWindowHost {
  public:
    // `net` is the LNS connection that EndPlugIn closes.
    explicit RecordingMainWindow(network::NetworkState& net) : net_(net) {}

    struct Received {
        std::string deviceName;
        std::string devicePath;
        plugin::CommandRecord command;
    };

    std::shared_ptr<lns::ObjectServer> LcaOS() override;

    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int WindowState() const override { return windowState_; }
    void SetWindowState(int state) override;
    int BorderStyle() const override { return borderStyle_; }
    void SetBorderStyle(int style) { borderStyle_ = style; }

    int Height() const override { return height_; }
    void SetHeight(int twips) override { height_ = twips; }
    int Width() const override { return width_; }
    void SetWidth(int twips) override { width_ = twips; }
    int Left() const override { return left_; }
    void SetLeft(int twips) override { left_ = twips; }
    int Top() const override { return top_; }
    void SetTop(int twips) override { top_ = twips; }
    double TwipsPerPixelX() const override { return twipsPerPixelX_; }
    double TwipsPerPixelY() const override { return twipsPerPixelY_; }
    void SetTwipsPerPixel(double x, double y) { twipsPerPixelX_ = x, twipsPerPixelY_ = y; }

    // Records the command, then runs the handler (which may throw, as the real window's device
    // opening can).
    void ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                              const plugin::CommandRecord& command) override;

    // Hides, closes the LNS connection, then runs the process-end handler.
    void EndPlugIn() override;

    const std::vector<Received>& ReceivedCommands() const { return received_; }
    int EndPlugInCalls() const { return endPlugInCalls_; }

    void SetDeviceCommandHandler(
        std::function<void(const lns::AppDevice&, const plugin::CommandRecord&)> handler) {
        onDeviceCommand_ = std::move(handler);
    }
    void SetEndProcess(std::function<void()> endProcess) { endProcess_ = std::move(endProcess); }
    // While set, SetWindowState throws, as a window that refuses the state does.
    void SetWindowStateFails(bool fails) { windowStateFails_ = fails; }

  private:
    bool visible_ = false;
    int windowState_ = plugin::window_state::kNormal;
    int borderStyle_ = plugin::border_style::kSizable;
    int height_ = 9000, width_ = 12000, left_ = 1500, top_ = 1500;
    double twipsPerPixelX_ = 15, twipsPerPixelY_ = 15;

    network::NetworkState& net_;
    std::shared_ptr<lns::ObjectServer> objectServer_;
    std::vector<Received> received_;
    std::function<void(const lns::AppDevice&, const plugin::CommandRecord&)> onDeviceCommand_;
    std::function<void()> endProcess_;
    bool windowStateFails_ = false;
    int endPlugInCalls_ = 0;
};

}  // namespace tavex::test
