#include "plugin/main_window_host.h"

#include "plugin/recording_main_window.h"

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
    if (!slot.window) slot.window = slot.factory ? slot.factory() : std::make_shared<RecordingMainWindow>();
    return *slot.window;
}

bool MainWindowLoaded() {
    return Slot().window != nullptr;
}

void UnloadMainWindow() {
    Slot().window.reset();
}

}  // namespace tavex::plugin
