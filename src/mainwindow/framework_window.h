#pragma once
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "mainwindow/fmain.h"
#include "plugin/main_window_host.h"

class QTreeWidget;

namespace tavex::env {
class FileEnv;
}

namespace tavex::mainwindow {

// The main window as the plug-in framework sees it: properties in twips, the object-server
// control, the device command and the end of the plug-in, all on one fMain.
class FrameworkWindow : public plugin::MainWindowHost {
  public:
    explicit FrameworkWindow(std::unique_ptr<fMain> window);
    ~FrameworkWindow() override;

    fMain& Window() { return *window_; }

    std::shared_ptr<lns::ObjectServer> LcaOS() override;

    bool Visible() const override;
    void SetVisible(bool visible) override;
    int WindowState() const override;
    void SetWindowState(int state) override;
    int BorderStyle() const override { return plugin::border_style::kSizable; }

    int Height() const override;
    void SetHeight(int twips) override;
    int Width() const override;
    void SetWidth(int twips) override;
    int Left() const override;
    void SetLeft(int twips) override;
    int Top() const override;
    void SetTop(int twips) override;
    double TwipsPerPixelX() const override { return window_->TwipsPerPixelX(); }
    double TwipsPerPixelY() const override { return window_->TwipsPerPixelY(); }

    void ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                              const plugin::CommandRecord& command) override;

    // The window's EndPlugIn (hide, release, close LNS, end the process); SetEndPlugIn replaces it.
    void EndPlugIn() override;
    void SetEndPlugIn(std::function<void()> endPlugIn) { endPlugIn_ = std::move(endPlugIn); }

    // When set, the window writes a picture of itself to this file once a device is shown, and
    // prints the device tree on stderr (the demo's offscreen run).
    void SetScreenshotPath(const QString& path) { screenshotPath_ = path; }

    // Each device command and EndPlugIn are noted in this file, one line each (a diagnostic trail of
    // what the host asked for), through `env` (the process's file layer when null); an empty path
    // writes nothing. A line that cannot be written is said on stderr.
    void SetCommandLog(std::string path, std::shared_ptr<env::FileEnv> env = nullptr);

  private:
    // The part of the window's screen that windows may take, in pixels.
    QSize AvailableArea() const;
    void ScreenshotWhenShown();
    void Log(const std::string& line);

    std::unique_ptr<fMain> window_;
    std::shared_ptr<lns::ObjectServer> objectServer_;
    std::function<void()> endPlugIn_;
    QString screenshotPath_;
    std::string logPath_;
    std::shared_ptr<env::FileEnv> logEnv_;
    bool screenshotTaken_ = false;
};

// The device tree as text: one line per node, indented two blanks per level, the node's text and
// its key in braces.
QString DescribeDeviceTree(const QTreeWidget& tree);

// The window's load steps of the program: the registered panel builders, the user's language with
// its captions, texts and menu, and the language object.
fMain::LoadSteps ProgramLoadSteps();

// Creates and loads the main window, installs the desktop's UI services for it and the window's
// commands, and takes the screenshot path from TAVEX_SCREENSHOT and the command log's file from
// TAVEX_COMMAND_LOG (no log without it).
std::shared_ptr<plugin::MainWindowHost> MakeMainWindow(const WindowContext& context,
                                                       const fMain::LoadSteps& steps = ProgramLoadSteps());

}  // namespace tavex::mainwindow
