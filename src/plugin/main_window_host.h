#pragma once
#include <functional>
#include <memory>

#include "platform/lns/lns.h"
#include "plugin/command_record.h"

namespace tavex::plugin {

// Window states and border styles as the host interface knows them.
namespace window_state {
inline constexpr int kNormal = 0, kMinimized = 1, kMaximized = 2;
}
namespace border_style {
inline constexpr int kNone = 0, kFixedSingle = 1, kSizable = 2, kFixedDialog = 3, kFixedToolWindow = 4,
                     kSizableToolWindow = 5;
}

// What the plug-in framework asks of the main window (fMain). One window serves every LNSPlugInAPI
// object of the process. Sizes and positions are in twips.
class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;

    // The LNS object-server control; the first LNSPlugInAPI object takes it as ObjectServer.
    virtual std::shared_ptr<lns::ObjectServer> LcaOS() = 0;

    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // window_state::kNormal, kMinimized or kMaximized; the setter may fail (throw).
    virtual int WindowState() const = 0;
    virtual void SetWindowState(int state) = 0;
    virtual int BorderStyle() const = 0;

    virtual int Height() const = 0;
    virtual void SetHeight(int twips) = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int twips) = 0;
    virtual int Left() const = 0;
    virtual void SetLeft(int twips) = 0;
    virtual int Top() const = 0;
    virtual void SetTop(int twips) = 0;
    // The screen's twips per pixel, horizontally and vertically (15 at 96 dots per inch).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // Opens the device that the host's command names. Errors it does not handle itself go to the
    // caller (and from there unchanged to the host).
    virtual void ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                                      const CommandRecord& command) = 0;

    // Hides the window, releases its LNS references, closes system, network and object server and
    // ends the process. Runs when the last LNSPlugInAPI object goes while the window is hidden.
    virtual void EndPlugIn() = 0;
};

using MainWindowFactory = std::function<std::shared_ptr<MainWindowHost>()>;

// The program's one main window, made (loaded) on first use by the factory the program gives: the
// real window, or in tests a stand-in.
class MainWindowSlot {
  public:
    explicit MainWindowSlot(MainWindowFactory factory = {}) : factory_(std::move(factory)) {}

    void SetFactory(MainWindowFactory factory) { factory_ = std::move(factory); }
    // Without a factory std::logic_error.
    MainWindowHost& Get();
    bool Loaded() const { return window_ != nullptr; }
    // Drops the window (after EndPlugIn, and between tests).
    void Unload() { window_.reset(); }

  private:
    MainWindowFactory factory_;
    std::shared_ptr<MainWindowHost> window_;
};

}  // namespace tavex::plugin
