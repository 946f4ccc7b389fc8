/*
 * Plays the main window's part in memory: properties are plain fields, and device commands are
 * kept in a list, optionally logged, and passed to a handler. Ending the plug-in hides the window
 * and closes the network state it was given by reference, which must therefore outlive it.
 */
#include "plugin/recording_main_window.h"

#include <iostream>
#include <stdexcept>

#include "network/network_state.h"
#include "platform/env/file_env.h"

namespace tavex::plugin {

void RecordingMainWindow::SetReceivedLog(std::string path, std::shared_ptr<env::FileEnv> env) {
    receivedLog_ = std::move(path);
    logEnv_ = env ? std::move(env) : env::FileEnv::Default();
}

void RecordingMainWindow::Log(const std::string& line) {
    // Logging is off while the path is empty, which also covers the time before SetReceivedLog has
    // filled logEnv_.
    if (receivedLog_.empty()) return;
    if (const env::IoStatus st = logEnv_->AppendFile(receivedLog_, line + '\n'); !st)
        std::cerr << "KRB_TAVEX: the received-command log cannot be written: " << st.Text() << '\n';
}

std::shared_ptr<lns::ObjectServer> RecordingMainWindow::LcaOS() {
    // Created on first request and kept, so later callers share the same server object.
    if (!objectServer_) objectServer_ = lns::ObjectServer::Create();
    return objectServer_;
}

void RecordingMainWindow::SetWindowState(int state) {
    // Thrown before the assignment, so a refused change leaves the old state readable.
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
    // Stored and logged before the handler runs, so a command whose handler throws is still on
    // record.
    received_.push_back({device->Name(), device->Path(), command});
    Log(DescribeReceived(received_.back()));
    if (onDeviceCommand_) onDeviceCommand_(*device, command);
}

void RecordingMainWindow::EndPlugIn() {
    ++endPlugInCalls_;
    Log("EndPlugIn");
    visible_ = false;
    network::CloseNetworkState(net_);
    // Comes last because the handler may end the process; the connection is closed by then.
    if (endProcess_) endProcess_();
}

}  // namespace tavex::plugin
