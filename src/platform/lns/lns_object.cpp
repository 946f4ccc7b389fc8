/*
 * Implements what the handles of the object tree share: names, class numbers, parents, paths and
 * lookup in collections. A collection has no node of its own; its handle holds the owner's node
 * and a collection name, so node_ is the object itself in LnsObject but the owner in
 * CollectionBase. Lookups go through Nodes(), which checks that the owner is live, and ItemNode
 * then picks by position or name. Going up with Parent() alternates between the two sorts of
 * handle, from item to collection and from collection to owner.
 */
#include "platform/lns/lns_object.h"

#include <map>

#include "platform/lns/lns.h"
#include "platform/lns/node.h"
#include "text/ascii_case.h"

namespace tavex::lns {
namespace {

using namespace object_class;

// In either field -1 means that there is no class number, as for the items of "Connections" or for
// single objects such as "Interface" that sit in no numbered collection.
struct CollectionClasses {
    int collection;
    int item;
};

// Collections by their name: the class of the collection and of its items.
const std::map<std::string, CollectionClasses, std::less<>>& CollectionTable() {
    // Built on the first call and shared afterwards. A collection name absent from this table
    // gives class -1, so a new collection needs an entry here.
    static const std::map<std::string, CollectionClasses, std::less<>> table{
        {"Networks", {kNetworks, kNetwork}},
        {"Systems", {kSystems, kSystem}},
        {"Subsystems", {kSubsystems, kSubsystem}},
        {"AppDevices", {kAppDevices, kAppDevice}},
        {"Routers", {kRouters, kRouter}},
        {"Channels", {kChannels, kChannel}},
        {"NetworkInterfaces", {kNetworkInterfaces, kNetworkInterface}},
        {"Subnets", {kSubnets, kSubnet}},
        {"Connections", {kConnections, -1}},
        {"LonMarkObjects", {kLonMarkObjects, kLonMarkObject}},
        {"NetworkVariables", {kNetworkVariables, kNetworkVariable}},
        {"ConfigProperties", {kConfigProperties, kConfigProperty}},
        {"ComponentApps", {kComponentApps, kComponentApp}},
        {"HardwareTemplates", {kHardwareTemplates, kHardwareTemplate}},
        {"BuildTemplates", {kBuildTemplates, kBuildTemplate}},
        {"DeviceTemplates", {kDeviceTemplates, kDeviceTemplate}},
        {"ProgramTemplates", {kProgramTemplates, kProgramTemplate}},
        {"NetworkServiceDevices", {kNetworkServiceDevices, kNetworkServiceDevice}},
        {"ConnectionDescriptionTemplates", {kConnectionDescriptionTemplates, kConnectionDescriptionTemplate}},
        {"Extensions", {kExtensions, kExtension}},
        {"Error", {-1, kError}},
        {"RecoveryStatus", {-1, kRecoveryStatus}},
        {"Interface", {-1, kInterface}},
        {"TemplateLibrary", {-1, kTemplateLibrary}},
        {"NVHubs", {-1, -1}},
    };
    return table;
}

}  // namespace

std::string LnsObject::Name() const {
    detail::CheckLive(*node_);
    return node_->name;
}

// The number follows from the collection that holds the node, not from its kind: a node in
// "Subsystems" gives 5. The server is answered before the lookup.
int LnsObject::ClassId() const {
    if (node_->kind == detail::kind::kServer) return kObjectServer;
    const auto& table = CollectionTable();
    auto it = table.find(node_->coll);
    return it == table.end() ? -1 : it->second.item;
}

// Rebuilds the collection handle from the parent node and the collection name stored in the node.
// The result is nullptr when there is no parent.
std::shared_ptr<LnsObject> LnsObject::Parent() const {
    detail::CheckLive(*node_);
    auto parent = node_->parent.lock();
    if (!parent) return nullptr;
    return std::make_shared<CollectionBase>(parent, node_->coll);
}

std::string LnsObject::Path() const {
    return detail::PathOf(*node_);
}

// Compares nodes, not handles, so handles made separately for one node are equal.
bool LnsObject::SameObject(const LnsObject& other) const {
    return node_ == other.node_;
}

// The node's kind decides the handle class. Kinds without a branch end as a plain NamedObject, so
// a new typed class needs its own line here for callers to be able to cast to it.
std::shared_ptr<LnsObject> MakeHandle(const detail::NodePtr& node) {
    namespace k = detail::kind;
    const auto& kind = node->kind;
    if (kind == k::kServer) return std::make_shared<ObjectServer>(node);
    if (kind == k::kNetwork) return std::make_shared<Network>(node);
    if (kind == k::kSystem) return std::make_shared<System>(node);
    if (kind == k::kSubsystem) return std::make_shared<Subsystem>(node);
    if (kind == k::kDevice) return std::make_shared<AppDevice>(node);
    if (kind == k::kInterface) return std::make_shared<Interface>(node);
    if (kind == k::kLonMark) return std::make_shared<LonMarkObject>(node);
    if (kind == k::kProperty) return std::make_shared<ConfigProperty>(node);
    if (kind == k::kVariable) return std::make_shared<NetworkVariable>(node);
    if (kind == k::kTemplate) return std::make_shared<DeviceTemplate>(node);
    if (kind == k::kLibrary) return std::make_shared<TemplateLibrary>(node);
    if (kind == k::kComponentApp) return std::make_shared<ComponentApp>(node);
    if (kind == k::kExtension) return std::make_shared<ExtensionItem>(node);
    if (kind == k::kNetIf) return std::make_shared<NetworkInterface>(node);
    return std::make_shared<NamedObject>(node);
}

CollectionBase::CollectionBase(detail::NodePtr owner, std::string collection)
    : LnsObject(std::move(owner)), collection_(std::move(collection)) {}

std::string CollectionBase::Name() const {
    return collection_;
}

// Uses the collection number of the table entry, where LnsObject uses the item number:
// "Subsystems" gives 6 here and 5 for one of its items.
int CollectionBase::ClassId() const {
    const auto& table = CollectionTable();
    auto it = table.find(collection_);
    return it == table.end() ? -1 : it->second.collection;
}

std::shared_ptr<LnsObject> CollectionBase::Parent() const {
    detail::CheckLive(*node_);
    // node_ is already the owner, so the parent is simply its typed handle.
    return MakeHandle(node_);
}

// The path is the owner's; the collection name is not part of it. A fault rule for adding to a
// collection therefore names the owner's path.
std::string CollectionBase::Path() const {
    return detail::PathOf(*node_);
}

int CollectionBase::Count() const {
    return static_cast<int>(Nodes().size());
}

bool CollectionBase::Contains(std::string_view name) const {
    for (const auto& node : Nodes())
        if (text::EqualNoCase(node->name, name)) return true;
    return false;
}

// Returns the list by value, so a caller can loop over it while the collection changes. Count,
// Contains and both ItemNode lookups use this method, so an override changes them all.
std::vector<detail::NodePtr> CollectionBase::Nodes() const {
    detail::CheckLive(*node_);
    return detail::Children(*node_, collection_);
}

detail::NodePtr CollectionBase::ItemNode(int position) const {
    const auto nodes = Nodes();
    // Positions start at 1: of three items, position 3 reads index 2, while 0 and 4 throw.
    if (position < 1 || position > static_cast<int>(nodes.size()))
        ThrowLns(err::kItemNotFound, collection_ + ": no item " + std::to_string(position) + " of " +
                                         std::to_string(nodes.size()));
    return nodes[static_cast<std::size_t>(position - 1)];
}

detail::NodePtr CollectionBase::ItemNode(std::string_view name) const {
    for (const auto& node : Nodes())
        if (text::EqualNoCase(node->name, name)) return node;
    // ThrowLns is declared noreturn, so no return is needed after it.
    ThrowLns(err::kItemNotFound, collection_ + ": no item named '" + std::string(name) + "'");
}

std::shared_ptr<NamedObject> NamedObjects::Add(const std::string& name) {
    // The new object does not exist yet, so the fault is checked against the owner.
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "An empty name is not allowed");
    return std::make_shared<NamedObject>(
        detail::AddChild(node_, CollectionName(), detail::kind::kNamed, name));
}

void NamedObjects::Remove(std::string_view name) {
    // The lookup comes first because the fault is checked on the item's own path. An unknown name
    // therefore throws kItemNotFound before any fault rule is consulted.
    auto node = ItemNode(name);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

}  // namespace tavex::lns
