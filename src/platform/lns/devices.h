#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/extensions.h"
#include "platform/lns/interface.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/message_point.h"
#include "platform/lns/templates.h"

namespace tavex::lns {

// Device states as numbers.
namespace device_state {
inline constexpr int kUnconfigured = 2, kApplicationless = 3, kConfiguredOnline = 4, kConfiguredOffline = 6,
                     kSoftOffline = 12, kConfiguredBypass = 140;
}

class AppDevice : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::string NeuronId() const;  // twelve hex digits
    void SetNeuronId(const std::string& id);
    // The template's program ID, or the device's own when it has no template.
    std::string ProgramId() const;
    void SetProgramId(const std::string& programId);
    bool Commissioned() const;
    void SetCommissioned(bool value);

    std::int32_t State() const;
    // Fails with low word err::kDeviceNotReachable when the device is not reachable; the state stays.
    void SetState(std::int32_t state);
    // Stored reachability, set by tests and the lnsdb tool; reachable by default.
    bool Reachable() const;
    void SetReachable(bool value);
    // The flag read before the state: when set, the state is not to be read.
    bool StateUnavailable() const;
    void SetStateUnavailable(bool value);

    // What LNS keeps of the device as a node. Each read can be made to fail by a read fault on the
    // device or on the member below it ("<device path>/Location").
    std::int32_t SubnetId() const;      // 0 until an address is given
    void SetSubnetId(std::int32_t id);  // 1 to 255
    std::int32_t NodeId() const;        // 0 until an address is given
    void SetNodeId(std::int32_t id);    // 1 to 127
    // The Neuron ID a replacement of the device will take; the Neuron ID itself unless set.
    std::string PendingNeuronId() const;
    void SetPendingNeuronId(const std::string& id);
    std::string Description() const;
    void SetDescription(const std::string& text);
    // Hexadecimal digits, two a byte; kept exactly as written.
    std::string Location() const;
    void SetLocation(const std::string& hex);
    // The application's self-documentation string.
    std::string SelfDocumentation() const;
    void SetSelfDocumentation(const std::string& text);

    std::shared_ptr<lns::DeviceTemplate> DeviceTemplate() const;  // nullptr without one
    void SetDeviceTemplate(const std::shared_ptr<lns::DeviceTemplate>& tmpl);
    std::shared_ptr<lns::Interface> Interface() const;
    std::shared_ptr<lns::Extensions> Extensions() const;
    // Message monitor point by number; only 0 exists.
    std::shared_ptr<lns::MsgMonitorPoint> MsgMonitorPoint(int number);

    // Stored values of stand-ins (the simulated base module keeps its firmware, modules and flash
    // image here). A missing key reads as "".
    std::string Attribute(const std::string& key) const;
    void SetAttribute(const std::string& key, const std::string& value);
};

class AppDevices : public Collection<AppDevice> {
  public:
    using Collection::Collection;
    // A device of the template (nullptr: none); it takes the template's program ID, state 4,
    // commissioned, reachable, Neuron ID "000000000000" until set.
    std::shared_ptr<AppDevice> Add(const std::string& name,
                                   const std::shared_ptr<DeviceTemplate>& tmpl = nullptr);
    void Remove(std::string_view name);
};

class Subsystems;

class Subsystem : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::shared_ptr<lns::Subsystems> Subsystems() const;
    std::shared_ptr<lns::AppDevices> AppDevices() const;
    std::shared_ptr<NamedObjects> Routers() const;
};

class Subsystems : public Collection<Subsystem> {
  public:
    using Collection::Collection;
    std::shared_ptr<Subsystem> Add(const std::string& name);
    void Remove(std::string_view name);
};

}  // namespace tavex::lns
