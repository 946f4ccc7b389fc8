#include "plugin/main_window_host.h"

#include <stdexcept>

namespace tavex::plugin {

namespace {

struct MainWindowSlot {
    MainWindowFactory factory;
    std::shared_ptr<MainWindowHost> window;
};

MainWindowSlot& Slot() {
    static MainWindowSlot slot;
    return slot;
}

}  // namespace

void SetMainWindowFactory(MainWindowFactory factory) {
    Slot().factory = std::move(factory);
}

MainWindowHost& MainWindow() {
    MainWindowSlot& slot = Slot();
    if (!slot.window) {
        // The window closes the program's LNS connection, so only the program can make it.
        if (!slot.factory) throw std::logic_error("No main window factory is set");
        slot.window = slot.factory();
    }
    return *slot.window;
}

bool MainWindowLoaded() {
    return Slot().window != nullptr;
}

void UnloadMainWindow() {
    Slot().window.reset();
}

}  // namespace tavex::plugin
