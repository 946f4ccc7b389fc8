/*
 * Gives access to the interface part of the object tree: network variables, their types, LonMark
 * objects and the collections that hold them. Handles keep no values of their own, so a getter
 * reads the shared node and sees what another handle wrote. Setters of a type or scope check that
 * the node is live, then injected faults, then the argument or the bindings; only after that do
 * they store and record, so a refused write leaves neither a change nor a record. The adders
 * create child nodes and return new handles to them.
 */
#include "platform/lns/interface.h"

#include <algorithm>

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"

namespace tavex::lns {
namespace {

// Callers invoke this only when the new type differs from the stored one. The const_cast is there
// because Children takes a non-const node; the list is only tested for emptiness.
void RefuseIfBound(const detail::Node& nv) {
    if (!detail::Children(const_cast<detail::Node&>(nv), "NVHubs").empty())
        throw LnsError(MakeLnsErrorNumber(err::kTypeChangeRefused),
                       "The type of network variable '" + nv.name + "' cannot change while it is bound");
}

}  // namespace

// The position is found by node identity in the list of the node's parent. Add creates a variable
// under the interface even when called through a LonMark object, so the result counts across the
// interface, not within that object. Without a parent the result is 0.
std::int32_t NetworkVariable::Index() const {
    detail::CheckLive(*node_);
    auto owner = node_->parent.lock();
    if (!owner) return 0;
    const auto& list = detail::Children(*owner, "NetworkVariables");
    auto it = std::find(list.begin(), list.end(), node_);
    return static_cast<std::int32_t>(it - list.begin());
}

std::int16_t NetworkVariable::SnvtId() const {
    detail::CheckLive(*node_);
    return static_cast<std::int16_t>(detail::IntAttr(*node_, "snvt", 0));
}

void NetworkVariable::SetSnvtId(std::int16_t id) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::TypeChange);
    // Comparing first lets a bound variable accept its present type: with 5 stored, setting 5
    // passes and setting 6 throws.
    if (id != SnvtId()) RefuseIfBound(*node_);
    detail::SetAttr(*node_, "snvt", std::to_string(id));
    detail::Record(*node_, "SnvtId", -1, std::to_string(id));
}

// The type handle wraps the variable's own node, so the type name is an attribute of the variable
// and a write through it is recorded under the variable's path.
std::shared_ptr<lns::TypeSpec> NetworkVariable::TypeSpec() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::TypeSpec>(node_);
}

std::shared_ptr<NamedObjects> NetworkVariable::NVHubs() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "NVHubs");
}

bool NetworkVariable::IsBound() const {
    return NVHubs()->Count() > 0;
}

std::shared_ptr<lns::ConfigProperties> NetworkVariable::ConfigProperties() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::ConfigProperties>(node_, "ConfigProperties");
}

std::string TypeSpec::TypeName() const {
    detail::CheckLive(*node_);
    return detail::Attr(*node_, "typename");
}

void TypeSpec::SetTypeName(const std::string& name) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::TypeChange);
    // This runs after the fault check, so a matching fault rule decides the error number even for
    // an empty name.
    if (name.empty()) ThrowLns(err::kBadArgument, "A type name cannot be empty");
    if (name != TypeName()) RefuseIfBound(*node_);
    detail::SetAttr(*node_, "typename", name);
    detail::Record(*node_, "TypeName", -1, name);
}

std::shared_ptr<NetworkVariable> NetworkVariables::Add(const std::string& name, std::int16_t snvtId,
                                                       const std::string& typeName) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A network variable needs a name");
    // The collection's node is its owner, either a LonMark object or the interface itself. For a
    // LonMark object the interface is its parent node.
    const bool viaObject = node_->kind == detail::kind::kLonMark;
    auto iface = viaObject ? node_->parent.lock() : node_;
    if (!iface) ThrowLns(err::kObjectRemoved, "The interface of '" + node_->name + "' no longer exists");
    detail::NodePtr nv;
    // Creating the variable and linking it to the object belong together, so both run in one
    // transaction. The lambda fills nv by reference for the handle returned afterwards.
    iface->ctx->db->Transaction([&] {
        nv = detail::AddChild(iface, "NetworkVariables", detail::kind::kVariable, name,
                              {{"snvt", std::to_string(snvtId)}, {"typename", typeName}});
        // Only needed for a LonMark object: AddChild has already put the variable in the
        // interface's own collection.
        if (viaObject) detail::AddLink(node_, "NetworkVariables", nv);
    });
    return std::make_shared<NetworkVariable>(nv);
}

std::string LonMarkObject::ProgrammaticName() const {
    detail::CheckLive(*node_);
    // Falls back to the object's name when no second text is stored.
    return detail::Attr(*node_, "pname", node_->name);
}

void LonMarkObject::SetProgrammaticName(const std::string& text) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "pname", text);
}

std::int32_t LonMarkObject::Type() const {
    detail::CheckLive(*node_);
    return static_cast<std::int32_t>(detail::IntAttr(*node_, "type", 0));
}

std::int32_t LonMarkObject::ResourceScope() const {
    detail::CheckLive(*node_);
    return static_cast<std::int32_t>(detail::IntAttr(*node_, "scope", 0));
}

void LonMarkObject::SetResourceScope(std::int32_t scope) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Write);
    // Accepts 0 to 15 inclusive; -1 and 16 throw before anything is stored.
    if (scope < 0 || scope > 15)
        ThrowLns(err::kBadArgument, "Resource scope " + std::to_string(scope) + " is invalid");
    detail::SetAttr(*node_, "scope", std::to_string(scope));
    detail::Record(*node_, "ResourceScope", -1, std::to_string(scope));
}

std::shared_ptr<lns::ConfigProperties> LonMarkObject::ConfigProperties() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::ConfigProperties>(node_, "ConfigProperties");
}

// The collection is owned by the LonMark object's node, which is what makes its Add create the
// variable in the interface and link it here.
std::shared_ptr<lns::NetworkVariables> LonMarkObject::NetworkVariables() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::NetworkVariables>(node_, "NetworkVariables");
}

std::shared_ptr<lns::ComponentApps> LonMarkObject::ComponentApps() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::ComponentApps>(node_, "ComponentApps");
}

// The programmatic name starts out equal to the name, so the two differ only after
// SetProgrammaticName.
std::shared_ptr<LonMarkObject> LonMarkObjects::Add(const std::string& name, std::int32_t typeNumber) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A LonMark object needs a name");
    return std::make_shared<LonMarkObject>(
        detail::AddChild(node_, CollectionName(), detail::kind::kLonMark, name,
                         {{"type", std::to_string(typeNumber)}, {"pname", name}}));
}

std::shared_ptr<lns::LonMarkObjects> Interface::LonMarkObjects() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::LonMarkObjects>(node_, "LonMarkObjects");
}

std::shared_ptr<lns::NetworkVariables> Interface::NetworkVariables() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::NetworkVariables>(node_, "NetworkVariables");
}

}  // namespace tavex::lns
