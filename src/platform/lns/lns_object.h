#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::lns {

namespace detail {
struct Node;
using NodePtr = std::shared_ptr<Node>;
}  // namespace detail

// LNS object class numbers (the host's ObjectClassId).
namespace object_class {
inline constexpr int kObjectServer = 0, kNetwork = 1, kNetworks = 2, kSystem = 3, kSystems = 4,
                     kSubsystem = 5, kSubsystems = 6, kAppDevice = 7, kAppDevices = 8, kRouter = 9,
                     kRouters = 10, kChannel = 12, kChannels = 13, kNetworkInterface = 14,
                     kNetworkInterfaces = 15, kSubnet = 16, kSubnets = 17, kConnections = 18, kInterface = 19,
                     kTemplateLibrary = 21, kNetworkVariable = 22, kNetworkVariables = 23,
                     kConfigProperty = 26, kConfigProperties = 27, kLonMarkObject = 28, kLonMarkObjects = 29,
                     kComponentApp = 30, kComponentApps = 31, kHardwareTemplate = 32, kHardwareTemplates = 33,
                     kBuildTemplate = 34, kBuildTemplates = 35, kDeviceTemplate = 36, kDeviceTemplates = 37,
                     kProgramTemplate = 38, kProgramTemplates = 39, kNetworkServiceDevice = 40,
                     kNetworkServiceDevices = 41, kConnectionDescriptionTemplate = 42,
                     kConnectionDescriptionTemplates = 43, kError = 44, kExtension = 50, kExtensions = 51,
                     kRecoveryStatus = 52;
}  // namespace object_class

// Every object and collection of the server. Handles are cheap: two handles of one object share its
// state, and a handle stays valid while its network is open. Using a handle of a removed object or of a
// closed network throws LnsError.
class LnsObject {
  public:
    explicit LnsObject(detail::NodePtr node) : node_(std::move(node)) {}
    virtual ~LnsObject() = default;

    virtual std::string Name() const;
    virtual int ClassId() const;
    // The object that holds this one: an item's collection, a collection's owner.
    virtual std::shared_ptr<LnsObject> Parent() const;
    // Names from the network down, joined by "/" (see FaultRule).
    virtual std::string Path() const;
    // Whether both handles name the same object.
    bool SameObject(const LnsObject& other) const;

    const detail::NodePtr& Node() const { return node_; }

  protected:
    detail::NodePtr node_;
};

// Makes the typed handle of a node (an item of any collection).
std::shared_ptr<LnsObject> MakeHandle(const detail::NodePtr& node);

// A collection: items counted from 1, found by position or by name (letter case ignored). A missing
// item throws LnsError (err::kItemNotFound).
class CollectionBase : public LnsObject {
  public:
    CollectionBase(detail::NodePtr owner, std::string collection);

    std::string Name() const override;
    int ClassId() const override;
    std::shared_ptr<LnsObject> Parent() const override;
    std::string Path() const override;

    int Count() const;
    bool Contains(std::string_view name) const;

  protected:
    virtual std::vector<detail::NodePtr> Nodes() const;
    detail::NodePtr ItemNode(int position) const;
    detail::NodePtr ItemNode(std::string_view name) const;
    const std::string& CollectionName() const { return collection_; }

  private:
    std::string collection_;
};

template <class T>
class Collection : public CollectionBase {
  public:
    using CollectionBase::CollectionBase;
    std::shared_ptr<T> Item(int position) const { return std::make_shared<T>(ItemNode(position)); }
    std::shared_ptr<T> Item(std::string_view name) const { return std::make_shared<T>(ItemNode(name)); }
    std::vector<std::shared_ptr<T>> Items() const {
        std::vector<std::shared_ptr<T>> items;
        for (const auto& node : Nodes()) items.push_back(std::make_shared<T>(node));
        return items;
    }
};

// An object the plug-in only names (routers, channels, subnets, hardware templates, hubs, ...).
class NamedObject : public LnsObject {
  public:
    using LnsObject::LnsObject;
};

// A collection of named objects that can be added to and removed from.
class NamedObjects : public Collection<NamedObject> {
  public:
    using Collection::Collection;
    std::shared_ptr<NamedObject> Add(const std::string& name);
    void Remove(std::string_view name);
};

}  // namespace tavex::lns
