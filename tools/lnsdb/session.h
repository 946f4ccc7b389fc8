#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/lns/lns.h"

namespace lns = tavex::lns;

namespace lnsdb {

// Wrong arguments: reported with the usage hint and exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure of the command itself (missing network, device, object): exit code 1.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The object server of $TAVEX_HOME with one network and its first system open; all closed again
// when the session ends.
class Session {
  public:
    explicit Session(const std::string& networkName);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    lns::ObjectServer& Server() { return *server_; }
    lns::Network& Network() { return *network_; }
    lns::System& System() { return *system_; }

    // "Subsystem/Device" or "Building/Floor/Device".
    std::shared_ptr<lns::AppDevice> Device(const std::string& path);
    // Takes the device out of its subsystem, with its interface and extensions.
    void RemoveDevice(const std::string& path);

  private:
    // The collection that holds the device at path; deviceName receives its name.
    std::shared_ptr<lns::AppDevices> DevicesOf(const std::string& path, std::string& deviceName);

    std::shared_ptr<lns::ObjectServer> server_;
    std::shared_ptr<lns::Network> network_;
    std::shared_ptr<lns::System> system_;
};

// The server of $TAVEX_HOME, open.
std::shared_ptr<lns::ObjectServer> OpenServer();

// A device's path as lnsdb shows it: its subsystems and its name joined by "/".
std::string DevicePath(const lns::AppDevice& device);

}  // namespace lnsdb
