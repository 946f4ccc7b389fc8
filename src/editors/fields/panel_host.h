#pragma once
#include <string_view>

class QWidget;

namespace tavex::model {
struct ModelState;
}
namespace tavex::language {
struct LanguageState;
}
namespace tavex::network {
struct NetworkState;
}
namespace tavex::widgets {
struct InvalidLockState;
}

namespace tavex::editors::inline fields {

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

    // What the panels work on; the panels own none of it.
    // The device context they show and edit (model, pairs, one selection, change count).
    virtual model::ModelState& DeviceContext() = 0;
    // The language of the panels' texts and decimal mark.
    virtual const language::LanguageState& LanguageOf() const = 0;
    // The open network, which the node panel reads.
    virtual network::NetworkState& NetworkOf() = 0;
    // The lock an invalid value holds on the tree and the save commands.
    virtual widgets::InvalidLockState& InvalidInputLock() = 0;

    // Whether a reading of the plugged hardware modules has once reached its end.
    virtual bool ModuleInfoDone() const { return false; }
    // Reads the device's firmware versions and plugged modules through the service functions;
    // nothing when they are not plugged in. The results appear on the device panel.
    virtual void ReadModuleInfo() {}
};

}  // namespace tavex::editors::inline fields
