/*
 * Turns typed device and subsystem calls into reads and writes of text attributes on the node each
 * object holds, so objects made over one node work on the same data. A device method checks first
 * that its node is still live; many then ask the fault rules, and only after that is an attribute
 * read or written. Setters with a limited range validate before they store, so a refused value
 * leaves the old one in place. The collections add children below their node and find an item's
 * node before removing it.
 */
#include "platform/lns/devices.h"

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"

namespace tavex::lns {
namespace {

// Flags are kept as numbers: "0" reads as false and any other number as true, while a missing
// attribute takes the fallback.
bool Flag(const detail::Node& node, std::string_view key, bool fallback) {
    return detail::IntAttr(node, key, fallback ? 1 : 0) != 0;
}

// Accepts just the six listed states, so 4 passes while 5, though between two valid ones, throws.
void CheckStateValue(std::int32_t state) {
    using namespace device_state;
    for (int known : {kUnconfigured, kApplicationless, kConfiguredOnline, kConfiguredOffline, kSoftOffline,
                      kConfiguredBypass})
        if (state == known) return;
    ThrowLns(err::kBadArgument, "Device state " + std::to_string(state) + " is invalid");
}

// The member is the name the fault rules see, the key is the attribute that holds the value. The
// checks come first, so a failing rule hides even the fallback.
std::string ReadMember(const detail::Node& node, std::string_view member, std::string_view key,
                       std::string_view fallback = {}) {
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::Read, member);
    return detail::Attr(node, key, fallback);
}

// A missing number reads as 0, which the address setters refuse, so 0 can stand for "no address
// yet".
std::int32_t ReadNumber(const detail::Node& node, std::string_view member, std::string_view key) {
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::Read, member);
    return static_cast<std::int32_t>(detail::IntAttr(node, key, 0));
}

// Both ends are allowed: subnet 255 passes and 256 throws "Subnet ID 256 is outside 1 to 255". As
// 0 is refused too, the setters cannot take an address away again.
void CheckAddressPart(std::int32_t value, std::int32_t highest, const char* what) {
    if (value < 1 || value > highest)
        ThrowLns(err::kBadArgument, std::string(what) + " " + std::to_string(value) + " is outside 1 to " +
                                        std::to_string(highest));
}

}  // namespace

std::int32_t AppDevice::SubnetId() const {
    return ReadNumber(*node_, "SubnetId", "subnet");
}

void AppDevice::SetSubnetId(std::int32_t id) {
    detail::CheckLive(*node_);
    CheckAddressPart(id, 255, "Subnet ID");
    detail::SetAttr(*node_, "subnet", std::to_string(id));
}

std::int32_t AppDevice::NodeId() const {
    return ReadNumber(*node_, "NodeId", "nodeid");
}

void AppDevice::SetNodeId(std::int32_t id) {
    detail::CheckLive(*node_);
    CheckAddressPart(id, 127, "Node ID");
    detail::SetAttr(*node_, "nodeid", std::to_string(id));
}

// An empty pending ID counts as unset and gives way to the current Neuron ID. Just the pending
// member is put to the fault rules, under its own name; the fallback read has no check of its own.
std::string AppDevice::PendingNeuronId() const {
    const auto pending = ReadMember(*node_, "PendingNeuronId", "pendingneuron");
    return pending.empty() ? detail::Attr(*node_, "neuron", "000000000000") : pending;
}

// Storing an empty ID makes PendingNeuronId follow the Neuron ID again.
void AppDevice::SetPendingNeuronId(const std::string& id) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "pendingneuron", id);
}

std::string AppDevice::Description() const {
    return ReadMember(*node_, "Description", "description");
}

void AppDevice::SetDescription(const std::string& text) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "description", text);
}

std::string AppDevice::Location() const {
    return ReadMember(*node_, "Location", "location");
}

void AppDevice::SetLocation(const std::string& hex) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "location", hex);
}

std::string AppDevice::SelfDocumentation() const {
    return ReadMember(*node_, "SelfDocumentation", "selfdoc");
}

void AppDevice::SetSelfDocumentation(const std::string& text) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "selfdoc", text);
}

// Makes no fault check, so a read rule that stops PendingNeuronId or Location leaves this
// readable.
std::string AppDevice::NeuronId() const {
    detail::CheckLive(*node_);
    return detail::Attr(*node_, "neuron", "000000000000");
}

void AppDevice::SetNeuronId(const std::string& id) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "neuron", id);
}

// The template is asked first. The device's own attribute also serves when the template exists but
// its program ID is empty.
std::string AppDevice::ProgramId() const {
    detail::CheckLive(*node_);
    if (auto tmpl = DeviceTemplate()) {
        auto id = tmpl->ProgramId();
        if (!id.empty()) return id;
    }
    return detail::Attr(*node_, "programid");
}

// Changes the device's own attribute alone; ProgramId does not show it while a template supplies
// an ID.
void AppDevice::SetProgramId(const std::string& programId) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "programid", programId);
}

bool AppDevice::Commissioned() const {
    detail::CheckLive(*node_);
    return Flag(*node_, "commissioned", true);
}

void AppDevice::SetCommissioned(bool value) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "commissioned", value ? "1" : "0");
}

// Does not look at StateUnavailable, so a caller that respects that flag must ask for it before
// calling this. A device without a stored state reads as configured online (4).
std::int32_t AppDevice::State() const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read);
    return static_cast<std::int32_t>(detail::IntAttr(*node_, "state", device_state::kConfiguredOnline));
}

// The order decides which error a caller sees: a fault rule wins over a bad value, and a bad value
// over an unreachable device. State 5 on an unreachable device therefore reports a bad argument.
void AppDevice::SetState(std::int32_t state) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::StateWrite);
    CheckStateValue(state);
    if (!Reachable())
        throw LnsError(MakeLnsErrorNumber(err::kDeviceNotReachable),
                       "The device '" + node_->name + "' is not reachable");
    detail::SetAttr(*node_, "state", std::to_string(state));
    // Recorded after the store, so a refused change leaves no record.
    detail::Record(*node_, "State", -1, std::to_string(state));
}

bool AppDevice::Reachable() const {
    detail::CheckLive(*node_);
    return Flag(*node_, "reachable", true);
}

void AppDevice::SetReachable(bool value) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "reachable", value ? "1" : "0");
}

bool AppDevice::StateUnavailable() const {
    detail::CheckLive(*node_);
    return Flag(*node_, "stateunavailable", false);
}

void AppDevice::SetStateUnavailable(bool value) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "stateunavailable", value ? "1" : "0");
}

// The device keeps the template's node ID, not the template, and looks it up on each call.
std::shared_ptr<lns::DeviceTemplate> AppDevice::DeviceTemplate() const {
    detail::CheckLive(*node_);
    const auto id = detail::IntAttr(*node_, "template", 0);
    if (id <= 0) return nullptr;
    auto node = detail::FindById(*node_->ctx, id);
    // An ID that finds no node, or a node of another kind, counts as having no template instead of
    // raising an error.
    if (!node || node->kind != detail::kind::kTemplate) return nullptr;
    return std::make_shared<lns::DeviceTemplate>(node);
}

void AppDevice::SetDeviceTemplate(const std::shared_ptr<lns::DeviceTemplate>& tmpl) {
    detail::CheckLive(*node_);
    // Just the number is stored and later looked up in the device's own network, where an ID from
    // another network could find an unrelated node.
    if (tmpl && tmpl->Node()->ctx != node_->ctx)
        ThrowLns(err::kBadArgument, "The template belongs to another network");
    detail::SetAttr(*node_, "template", tmpl ? std::to_string(tmpl->Node()->id) : "");
}

// Relies on the Interface child that AppDevices::Add creates together with the device.
std::shared_ptr<lns::Interface> AppDevice::Interface() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Interface>(detail::SingleChild(*node_, "Interface"));
}

std::shared_ptr<lns::Extensions> AppDevice::Extensions() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Extensions>(node_, "Extensions");
}

std::shared_ptr<lns::MsgMonitorPoint> AppDevice::MsgMonitorPoint(int number) {
    detail::CheckLive(*node_);
    if (number != 0) ThrowLns(err::kItemNotFound, "No message monitor point " + std::to_string(number));
    // The point gets its own AppDevice over the same node, so it does not depend on how long this
    // object lives.
    return std::make_shared<lns::MsgMonitorPoint>(std::make_shared<AppDevice>(node_));
}

// The "a:" prefix keeps caller keys apart from the built-in attributes: key "state" is stored as
// "a:state" and never touches what State reads.
std::string AppDevice::Attribute(const std::string& key) const {
    detail::CheckLive(*node_);
    return detail::Attr(*node_, "a:" + key);
}

void AppDevice::SetAttribute(const std::string& key, const std::string& value) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "a:" + key, value);
}

// Every check runs before the transaction opens, so a refused call writes nothing. The fault rules
// are asked about the collection's node, since the device does not exist yet.
std::shared_ptr<AppDevice> AppDevices::Add(const std::string& name,
                                           const std::shared_ptr<DeviceTemplate>& tmpl) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A device needs a name");
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The device '" + name + "' exists already");
    if (tmpl && tmpl->Node()->ctx != node_->ctx)
        ThrowLns(err::kBadArgument, "The template belongs to another network");
    detail::NodePtr node;
    // Device and Interface are written together: if the second child fails, the first is rolled
    // back and no device without an Interface remains.
    node_->ctx->db->Transaction([&] {
        // The program ID is not copied here; ProgramId reads it through the template link, so a
        // later change of template shows at once.
        node = detail::AddChild(node_, CollectionName(), detail::kind::kDevice, name,
                                {{"template", tmpl ? std::to_string(tmpl->Node()->id) : ""},
                                 {"state", std::to_string(device_state::kConfiguredOnline)},
                                 {"commissioned", "1"},
                                 {"reachable", "1"},
                                 {"neuron", "000000000000"}});
        detail::AddChild(node, "Interface", detail::kind::kInterface, "Interface");
    });
    return std::make_shared<AppDevice>(node);
}

// The node is found first because the fault rules are asked about the device itself, not about the
// collection as in Add.
void AppDevices::Remove(std::string_view name) {
    auto node = ItemNode(name);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

// The three collections of a subsystem hang on the same node and are told apart by the collection
// name. Subsystems may nest, as each one offers this collection again.
std::shared_ptr<lns::Subsystems> Subsystem::Subsystems() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Subsystems>(node_, "Subsystems");
}

std::shared_ptr<lns::AppDevices> Subsystem::AppDevices() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::AppDevices>(node_, "AppDevices");
}

std::shared_ptr<NamedObjects> Subsystem::Routers() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "Routers");
}

// One child is the whole write, so unlike AppDevices::Add no transaction is opened here.
std::shared_ptr<Subsystem> Subsystems::Add(const std::string& name) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A subsystem needs a name");
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The subsystem '" + name + "' exists already");
    return std::make_shared<Subsystem>(
        detail::AddChild(node_, CollectionName(), detail::kind::kSubsystem, name));
}

void Subsystems::Remove(std::string_view name) {
    auto node = ItemNode(name);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

}  // namespace tavex::lns
