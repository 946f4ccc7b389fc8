#include "plugin/main_window_host.h"

#include <stdexcept>

namespace tavex::plugin {

MainWindowHost& MainWindowSlot::Get() {
    if (!window_) {
        // The window closes the program's LNS connection, so only the program can make it.
        if (!factory_) throw std::logic_error("No main window factory is set");
        window_ = factory_();
    }
    return *window_;
}

}  // namespace tavex::plugin
