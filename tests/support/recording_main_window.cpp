/*
 * Keeps what the host does to the window so that tests can ask for it afterwards.
 */
#include "support/recording_main_window.h"

#include <stdexcept>

namespace tavex::test {

std::shared_ptr<lns::ObjectServer> RecordingMainWindow::LcaOS() {
    if (!objectServer_) objectServer_ = lns::ObjectServer::Create();
    return objectServer_;
}

void RecordingMainWindow::SetWindowState(int state) {
    // Thrown before the assignment, so WindowState() still gives the earlier state.
    if (windowStateFails_) throw std::runtime_error("The window state cannot be changed");
    windowState_ = state;
}

void RecordingMainWindow::ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                                               const plugin::CommandRecord& command) {
    // Recorded first, so a command whose handler throws is still listed.
    received_.push_back({device->Name(), device->Path(), command});
    if (onDeviceCommand_) onDeviceCommand_(*device, command);
}

void RecordingMainWindow::EndPlugIn() {
    ++endPlugInCalls_;
    visible_ = false;
    network::CloseNetworkState(net_);
    // Run last, so the handler finds the window already hidden and the call counted.
    if (endProcess_) endProcess_();
}

}  // namespace tavex::test
