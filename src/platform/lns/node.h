#pragma once
// The in-memory state behind the handles of the object model (not for use outside the server).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lns/database.h"
#include "platform/lns/fault_rules.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/object_server.h"

namespace tavex::lns::detail {

// What all databases of one server share: run-time faults, the write record, the responder.
struct ServerState {
    std::vector<FaultRule> faults;
    bool recording = false;
    std::vector<RecordedWrite> recorded;
    std::shared_ptr<MessageResponder> responder;
    ObjectServer::ImportHook importHook;
    bool unwrittenExtensionValuesFail = true;
    bool open = false;
    bool remote = false;
    bool storedFaultsApply = true;
    std::function<void()> notification;
    std::uint32_t remoteOptions = 0;
    bool startupOption = true;
    std::string remoteInterface;
};

// A fault rule kept in a network's database, with its row there.
struct StoredFault {
    FaultRule rule;
    std::int64_t id = 0;
};

// One database file (the server's or a network's) with the objects loaded from it.
struct Context {
    std::shared_ptr<ServerState> server;
    std::filesystem::path file;
    std::unique_ptr<Database> db;  // null while the network is closed
    std::vector<StoredFault> storedFaults;
    std::unordered_map<std::int64_t, std::weak_ptr<struct Node>> byId;
    std::int64_t seenDataVersion = 0;  // what the last look for other clients' changes found
};

struct Node {
    std::int64_t id = 0;  // 0: the root of its database
    std::string kind;
    std::string coll;  // the collection of the parent that holds it
    std::string name;
    std::map<std::string, std::string, std::less<>> attrs;
    std::weak_ptr<Node> parent;
    std::map<std::string, std::vector<NodePtr>, std::less<>> children;
    std::shared_ptr<Context> ctx;
    bool detached = false;
    bool open = false;  // systems and networks
};

// Node kinds.
namespace kind {
inline constexpr std::string_view kServer = "server", kNetwork = "network", kSystem = "system",
                                  kSubsystem = "subsystem", kDevice = "device", kInterface = "interface",
                                  kLonMark = "lonmark", kProperty = "cp", kVariable = "nv",
                                  kTemplate = "template", kLibrary = "library", kComponentApp = "compapp",
                                  kExtension = "extension", kNetIf = "netif", kNamed = "named";
}

// Throws unless the node can be used (not removed, its database open).
void CheckLive(const Node& node);
std::string PathOf(const Node& node);
std::string Attr(const Node& node, std::string_view key, std::string_view fallback = {});
std::int64_t IntAttr(const Node& node, std::string_view key, std::int64_t fallback);
void SetAttr(Node& node, const std::string& key, const std::string& value);
void SetAttrs(Node& node, const std::vector<std::pair<std::string, std::string>>& values);

std::vector<NodePtr>& Children(Node& node, std::string_view coll);
NodePtr SingleChild(const Node& node, std::string_view coll);
// Adds a child (with its attributes and any single children) in one transaction.
NodePtr AddChild(const NodePtr& owner, const std::string& coll, std::string_view kind,
                 const std::string& name, const std::vector<std::pair<std::string, std::string>>& attrs = {});
// Lists an existing node in another node's collection as well (stored as a link).
void AddLink(const NodePtr& owner, const std::string& coll, const NodePtr& target);
void RemoveChild(const NodePtr& owner, const std::string& coll, const NodePtr& child);
// Marks a subtree unusable (closed network, removed object).
void Detach(Node& node);
NodePtr FindById(const Context& ctx, std::int64_t id);

// Throws the first matching fault rule for the node.
void CheckFault(const Node& node, FaultOperation op);
void Record(const Node& node, std::string member, int element, std::string value);

bool EqualsNoCase(std::string_view a, std::string_view b);

// The schema every database gets.
void EnsureSchema(Database& db);
// Loads all objects of ctx's database below root.
void LoadTree(const NodePtr& root);

}  // namespace tavex::lns::detail
