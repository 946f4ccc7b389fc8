#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/network_state.h"
#include "plugin/main_window_host.h"

namespace tavex::env {
class FileEnv;
}

namespace tavex::plugin {

// A main window without a window: it keeps the properties the host sets and records every device
// command it is handed. Stands in until the real main window is wired, and in tests.
class RecordingMainWindow : public MainWindowHost {
  public:
    // `net` is the LNS connection that EndPlugIn closes.
    explicit RecordingMainWindow(network::NetworkState& net) : net_(net) {}

    struct Received {
        std::string deviceName;
        std::string devicePath;
        CommandRecord command;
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

    // Records the command, appends a line to the log file when one is set, then runs the handler
    // (which may throw, as the real window's device opening can).
    void ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                              const CommandRecord& command) override;

    // Hides, notes the call in the log file, closes the LNS connection, then runs the process-end
    // handler.
    void EndPlugIn() override;

    const std::vector<Received>& ReceivedCommands() const { return received_; }
    int EndPlugInCalls() const { return endPlugInCalls_; }

    // The log goes through `env` (the process's file layer when null); a line that cannot be written
    // is said on stderr.
    void SetReceivedLog(std::string path, std::shared_ptr<env::FileEnv> env = nullptr);
    void SetDeviceCommandHandler(std::function<void(const lns::AppDevice&, const CommandRecord&)> handler) {
        onDeviceCommand_ = std::move(handler);
    }
    void SetEndProcess(std::function<void()> endProcess) { endProcess_ = std::move(endProcess); }
    // While set, SetWindowState throws, as a window that refuses the state does.
    void SetWindowStateFails(bool fails) { windowStateFails_ = fails; }

    // One line per received command: the device's name, its path and the command.
    static std::string DescribeReceived(const Received& received);

  protected:
    bool visible_ = false;
    int windowState_ = window_state::kNormal;
    int borderStyle_ = border_style::kSizable;
    int height_ = 9000, width_ = 12000, left_ = 1500, top_ = 1500;
    double twipsPerPixelX_ = 15, twipsPerPixelY_ = 15;

  private:
    void Log(const std::string& line);

    network::NetworkState& net_;
    std::shared_ptr<lns::ObjectServer> objectServer_;
    std::vector<Received> received_;
    std::string receivedLog_;
    std::shared_ptr<env::FileEnv> logEnv_;
    std::function<void(const lns::AppDevice&, const CommandRecord&)> onDeviceCommand_;
    std::function<void()> endProcess_;
    bool windowStateFails_ = false;
    int endPlugInCalls_ = 0;
};

}  // namespace tavex::plugin
