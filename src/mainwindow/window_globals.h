#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QTreeWidgetItem;

namespace tavex::mainwindow {

// Reads the firmware versions and plugged modules of an online device; implemented by the service
// functions and given to the window.
class ModuleInfoReader {
  public:
    virtual ~ModuleInfoReader() = default;
    virtual void ReadModuleInfo() = 0;
};

// What the main window keeps about the opened device and the tree node.
// The device itself, its model and the one selection (CurrentModule/CurrentBlock/CurrentBlockKind)
// live in the model's state.
struct MainWindowGlobals {
    // The device's system, subsystem and name joined by "\".
    std::string NetworkPath;
    // The LNS state code found by the device test; 0 when the state was not read.
    std::int32_t DeviceStateCode = 0;

    // The node last clicked (nullptr before the first click on the current tree) and whether a node
    // has been clicked since the tree was built (-1) or not (0).
    QTreeWidgetItem* SelectedNode = nullptr;
    std::int16_t NodeSelected = 0;
};

}  // namespace tavex::mainwindow
