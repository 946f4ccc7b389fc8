#include "plugin/recording_main_window.h"

#include <fstream>
#include <stdexcept>

#include "network/network_state.h"

namespace tavex::plugin {

std::shared_ptr<lns::ObjectServer> RecordingMainWindow::LcaOS() {
    if (!objectServer_) objectServer_ = lns::ObjectServer::Create();
    return objectServer_;
}

void RecordingMainWindow::SetWindowState(int state) {
    if (windowStateFails_) throw std::runtime_error("The window state cannot be changed");
    windowState_ = state;
}

std::string RecordingMainWindow::DescribeReceived(const Received& received) {
    return "ProcessDeviceCommand device=\"" + received.deviceName + "\" path=\"" + received.devicePath +
           "\" command=" + std::to_string(received.command.CommandId) +
           " class=" + std::to_string(received.command.ObjectClassId) + " template=\"" +
           received.command.DevTemplateName + "\" program=\"" + received.command.ProgramId + "\"";
}

void RecordingMainWindow::ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                                               const CommandRecord& command) {
    received_.push_back({device->Name(), device->Path(), command});
    if (!receivedLog_.empty()) {
        std::ofstream log(receivedLog_, std::ios::app);
        log << DescribeReceived(received_.back()) << '\n';
    }
    if (onDeviceCommand_) onDeviceCommand_(*device, command);
}

void RecordingMainWindow::EndPlugIn() {
    ++endPlugInCalls_;
    if (!receivedLog_.empty()) std::ofstream(receivedLog_, std::ios::app) << "EndPlugIn\n";
    visible_ = false;
    network::CloseNetworkState(net_);
    if (endProcess_) endProcess_();
}

}  // namespace tavex::plugin
