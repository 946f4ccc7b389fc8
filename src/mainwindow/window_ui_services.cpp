/*
 * Wraps the program's UI services so that a message box or file dialog counts as a box of the main
 * window for as long as it is open, while the wrapped services do the showing.
 */
#include "mainwindow/window_ui_services.h"

#include "mainwindow/fmain.h"
#include "mainwindow/window_lifecycle.h"

namespace tavex::mainwindow {

WindowUiServices::WindowUiServices(fMain& window, std::shared_ptr<ui::UiServices> services)
    : ForwardingUiServices(std::move(services)), window_(&window) {}

ui::Answer WindowUiServices::ShowMessage(const ui::MessageBoxRequest& request) {
    // Lives until the forwarded call has returned or thrown; a null window_ counts nothing.
    const WindowBox box(window_);
    return ForwardingUiServices::ShowMessage(request);
}

std::string WindowUiServices::AskOpenFile(const ui::FileDialogRequest& request) {
    const WindowBox box(window_);
    return ForwardingUiServices::AskOpenFile(request);
}

std::string WindowUiServices::AskSaveFile(const ui::FileDialogRequest& request) {
    const WindowBox box(window_);
    return ForwardingUiServices::AskSaveFile(request);
}

void InstallWindowUi(fMain& window, std::shared_ptr<ui::UiServices> services) {
    ui::SetUi(std::make_shared<WindowUiServices>(window, std::move(services)));
}

}  // namespace tavex::mainwindow
