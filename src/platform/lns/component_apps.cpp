/*
 * Gives typed access to component applications, whose fields, apart from the name, are text
 * attributes of a node. Getters check that the node is live and convert the stored text; attribute
 * setters go through one helper that also checks for a write fault before storing. The collection
 * creates and removes the child nodes that these objects wrap. An object holds only its node, so
 * two objects on one node see each other's changes.
 */
#include "platform/lns/component_apps.h"

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"

namespace tavex::lns {
namespace {

std::string Get(const detail::Node& node, std::string_view key) {
    detail::CheckLive(node);
    return detail::Attr(node, key);
}

// Both checks come before SetAttr, so a dead node or a write fault leaves the attribute as it was.
void Put(detail::Node& node, const std::string& key, const std::string& value) {
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::Write);
    detail::SetAttr(node, key, value);
}

}  // namespace

void ComponentApp::SetName(const std::string& name) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Write);
    if (name.empty()) ThrowLns(err::kBadArgument, "A component application needs a name");
    // The name is a column of the objects table, not an attribute, so it bypasses Put. The row is
    // updated first: if the query throws, the node keeps its old name and still agrees with the
    // database.
    node_->ctx->db->Query("UPDATE objects SET name = ? WHERE id = ?", {name, node_->id});
    node_->name = name;
}

std::string ComponentApp::ProgId() const {
    return Get(*node_, "progid");
}
std::int16_t ComponentApp::ObjectClass() const {
    detail::CheckLive(*node_);
    return static_cast<std::int16_t>(detail::IntAttr(*node_, "class", 0));
}
std::int32_t ComponentApp::Command() const {
    detail::CheckLive(*node_);
    return static_cast<std::int32_t>(detail::IntAttr(*node_, "command", 0));
}
void ComponentApp::SetCommand(std::int32_t command) {
    Put(*node_, "command", std::to_string(command));
}
std::string ComponentApp::Description() const {
    return Get(*node_, "description");
}
void ComponentApp::SetDescription(const std::string& text) {
    Put(*node_, "description", text);
}
bool ComponentApp::Default() const {
    detail::CheckLive(*node_);
    // Any nonzero number reads as true; SetDefault stores just "1" or "0".
    return detail::IntAttr(*node_, "default", 0) != 0;
}
void ComponentApp::SetDefault(bool value) {
    Put(*node_, "default", value ? "1" : "0");
}
std::string ComponentApp::Version() const {
    return Get(*node_, "version");
}
void ComponentApp::SetVersion(const std::string& text) {
    Put(*node_, "version", text);
}
std::string ComponentApp::ManufacturerId() const {
    return Get(*node_, "manufacturer");
}
void ComponentApp::SetManufacturerId(const std::string& text) {
    Put(*node_, "manufacturer", text);
}

std::shared_ptr<ComponentApp> ComponentApps::Add(const std::string& name, const std::string& progId,
                                                 std::int16_t objectClass) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A component application needs a name");
    // The program id and class are fixed here, as ComponentApp has no setter for them.
    return std::make_shared<ComponentApp>(detail::AddChild(
        node_, CollectionName(), detail::kind::kComponentApp, name,
        {{"progid", progId}, {"class", std::to_string(objectClass)}, {"command", "0"}, {"default", "0"}}));
}

void ComponentApps::Remove(int position) {
    auto node = ItemNode(position);
    // The fault is checked on the item to be removed, whereas Add checks the collection's own
    // node.
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

void ComponentApps::Remove(std::string_view name) {
    auto node = ItemNode(name);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

}  // namespace tavex::lns
