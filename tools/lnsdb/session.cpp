/*
 * Opens what a command works on and translates between device objects and their paths. A Session
 * opens server, network and system from the outside in and closes them in reverse. Device and
 * RemoveDevice both resolve their path through DevicesOf, which throws if any part of it is
 * missing; DevicePath goes the other way, from a device up to its system.
 */
#include "session.h"

#include <vector>

namespace lnsdb {

std::shared_ptr<lns::ObjectServer> OpenServer() {
    auto server = lns::ObjectServer::Create();
    // The stored rules are for the plug-in: this tool neither fails on them nor uses them up.
    server->SetStoredFaultsApply(false);
    server->Open();
    return server;
}

Session::Session(const std::string& networkName) : server_(OpenServer()) {
    auto networks = server_->Networks();
    if (!networks->Contains(networkName)) throw CommandError("There is no network \"" + networkName + "\".");
    network_ = networks->Item(networkName);
    network_->Open();
    system_ = network_->Systems()->Item(1);
    system_->Open();
}

Session::~Session() {
    // Every change is already stored; closing only releases the files.
    try {
        // An exception that left a destructor would normally end the program, so a failure to
        // close is swallowed.
        system_->Close();
        network_->Close();
        server_->Close();
    } catch (...) {
    }
}

std::shared_ptr<lns::AppDevices> Session::DevicesOf(const std::string& path, std::string& deviceName) {
    const auto slash = path.rfind('/');
    // Refuses "Office 1", "/Office 1" and "Ground floor/". A slash past position 0 also guarantees
    // that the loop below runs at least once, so subsystem is set when it is used.
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
        throw UsageError("A device is named as SUBSYSTEM/DEVICE, not \"" + path + "\".");
    auto subsystems = system_->Subsystems();
    std::shared_ptr<lns::Subsystem> subsystem;
    std::size_t start = 0;
    // For "Building/Floor/Device" slash is 14: the passes take "Building" (0 to 8) and "Floor" (9
    // to 14), then start is 15 and the loop ends. The find cannot miss, since the slash at 14 is
    // still ahead.
    while (start < slash) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end - start);
        if (!subsystems->Contains(name))
            throw CommandError("There is no subsystem \"" + path.substr(0, end) + "\".");
        subsystem = subsystems->Item(name);
        subsystems = subsystem->Subsystems();
        start = end + 1;
    }
    deviceName = path.substr(slash + 1);
    auto devices = subsystem->AppDevices();
    if (!devices->Contains(deviceName)) throw CommandError("There is no device \"" + path + "\".");
    return devices;
}

std::shared_ptr<lns::AppDevice> Session::Device(const std::string& path) {
    std::string name;
    return DevicesOf(path, name)->Item(name);
}

void Session::RemoveDevice(const std::string& path) {
    std::string name;
    DevicesOf(path, name)->Remove(name);
}

std::string DevicePath(const lns::AppDevice& device) {
    std::vector<std::string> names{device.Name()};
    // Device -> its collection -> subsystem -> collection -> ... up to the system.
    for (auto object = device.Parent(); object; object = object->Parent()) {
        if (object->ClassId() == lns::object_class::kSystem) break;
        // Collections on the way up are passed over. Inner subsystems are met first, so each outer
        // one goes to the front.
        if (object->ClassId() == lns::object_class::kSubsystem) names.insert(names.begin(), object->Name());
    }
    std::string path;
    for (const auto& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

}  // namespace lnsdb
