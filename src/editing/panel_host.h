#pragma once
#include <string_view>

class QWidget;

namespace tavex::editors {

// What a panel needs of the window it lives on. The main window implements it; panels know nothing
// else of the window.
class PanelHost {
  public:
    virtual ~PanelHost() = default;

    // The window that owns every panel.
    virtual QWidget* HostWindow() = 0;
    // The page of tab `tab` (from 0) of the panel of a node kind ("LMA", "DVC", ...); nullptr for a
    // missing tab.
    virtual QWidget* PanelPageOf(std::string_view panel, int tab) const = 0;
    // The tab strip's bar of the panel of a node kind.
    virtual QWidget* PanelTabBarOf(std::string_view panel) const = 0;
    // The device tree, which takes its place in every panel's tab order.
    virtual QWidget* DeviceTree() const = 0;

    // Whether a reading of the plugged hardware modules has once reached its end.
    virtual bool ModuleInfoDone() const { return false; }
    // Reads the device's firmware versions and plugged modules through the service functions;
    // nothing when they are not plugged in. The results appear on the device panel.
    virtual void ReadModuleInfo() {}
};

}  // namespace tavex::editors
