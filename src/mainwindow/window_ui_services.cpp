#include "mainwindow/window_ui_services.h"

#include <optional>

#include "mainwindow/fmain.h"
#include "mainwindow/window_lifecycle.h"

namespace tavex::mainwindow {

WindowUiServices::WindowUiServices(fMain& window, std::shared_ptr<ui::UiServices> services)
    : ForwardingUiServices(std::move(services)), window_(&window) {}

template <class Ask>
auto WindowUiServices::WhileOpen(Ask ask) {
    std::optional<WindowBox> box;
    if (window_) box.emplace(*window_);
    return ask();
}

ui::Answer WindowUiServices::ShowMessage(const ui::MessageBoxRequest& request) {
    return WhileOpen([&] { return ForwardingUiServices::ShowMessage(request); });
}

std::string WindowUiServices::AskOpenFile(const ui::FileDialogRequest& request) {
    return WhileOpen([&] { return ForwardingUiServices::AskOpenFile(request); });
}

std::string WindowUiServices::AskSaveFile(const ui::FileDialogRequest& request) {
    return WhileOpen([&] { return ForwardingUiServices::AskSaveFile(request); });
}

void InstallWindowUi(fMain& window, std::shared_ptr<ui::UiServices> services) {
    ui::SetUi(std::make_shared<WindowUiServices>(window, std::move(services)));
}

}  // namespace tavex::mainwindow
