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
    // While ChangeCheckScopes are alive, each database looks for other programs' changes once per
    // round: at its first use in the round.
    int changeCheckScopes = 0;
    std::uint64_t changeCheckRound = 0;
};

// A fault rule kept in a network's database, with its row there.
struct StoredFault {
    FaultRule rule;
    std::int64_t id = 0;
};

// One database file (the server's or a network's) with the objects read from it so far. Objects
// are read when first used; a change committed by another program (the database's data version
// tells) makes every cached value and collection stale, to be read again on its next use.
struct Context {
    std::shared_ptr<ServerState> server;
    std::filesystem::path file;
    std::unique_ptr<Database> db;  // null while the network is closed
    std::vector<StoredFault> storedFaults;
    std::unordered_map<std::int64_t, std::weak_ptr<struct Node>> byId;
    std::uint64_t generation = 1;
    std::int64_t dataVersion = 0;
    // Objects added by the transaction under way; dropped when it rolls back.
    std::vector<std::int64_t> addedInTransaction;
    // Stored fault rules that fired inside the transaction under way: a rollback would give their
    // count back, so it is taken again afterwards.
    std::vector<std::int64_t> faultsTakenInTransaction;
    // Values a client sets for its own session on a read-only network (they stay in memory).
    std::map<std::int64_t, std::map<std::string, std::string, std::less<>>> sessionValues;
    std::int64_t seenDataVersion = 0;  // what the last look for other clients' changes found
    std::uint64_t checkedRound = 0;    // the ChangeCheckScope round of its last look
};

struct Node : std::enable_shared_from_this<Node> {
    std::int64_t id = 0;  // 0: the root of its database
    std::string kind;
    std::string coll;  // the collection of the parent that holds it
    std::string name;
    std::weak_ptr<Node> parent;
    std::shared_ptr<Context> ctx;
    bool detached = false;
    bool open = false;  // systems and networks
    // Caches; use Attrs() and Children(), which read them when they are stale.
    std::map<std::string, std::string, std::less<>> attrs;
    std::map<std::string, std::vector<NodePtr>, std::less<>> children;
    std::uint64_t attrsGeneration = 0;     // 0: not read yet
    std::uint64_t childrenGeneration = 0;  // 0: not read yet
    std::uint64_t seenGeneration = 0;      // when its row was last seen in the database
};

// Node kinds.
namespace kind {
inline constexpr std::string_view kServer = "server", kNetwork = "network", kSystem = "system",
                                  kSubsystem = "subsystem", kDevice = "device", kInterface = "interface",
                                  kLonMark = "lonmark", kProperty = "cp", kVariable = "nv",
                                  kTemplate = "template", kLibrary = "library", kComponentApp = "compapp",
                                  kExtension = "extension", kNetIf = "netif", kNamed = "named";
}

// Throws unless the node can be used (not removed, its database open). Notices changes that other
// programs committed, so what is read next is current (within a ChangeCheckScope: as current as at
// the scope's first look).
void CheckLive(const Node& node);
const std::map<std::string, std::string, std::less<>>& Attrs(const Node& node);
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
// The same for a collection whose names are unique (letter case ignored): the database is asked
// inside the write transaction, so two programs adding one name at once cannot both succeed. A name
// taken throws err::kDuplicateName, "The <what> '<name>' exists already".
NodePtr AddUniqueChild(const NodePtr& owner, const std::string& coll, std::string_view kind,
                       const std::string& name, std::string_view what,
                       const std::vector<std::pair<std::string, std::string>>& attrs = {});
// Runs fn in one write transaction of the node's database (joining one under way). The outermost
// one first takes in what other programs committed before it got the lock, so what fn reads is
// current and stays so until it ends.
void WriteTransaction(const Node& node, const std::function<void()>& fn);
// Lists an existing node in another node's collection as well (stored as a link).
void AddLink(const NodePtr& owner, const std::string& coll, const NodePtr& target);
void RemoveChild(const NodePtr& owner, const std::string& coll, const NodePtr& child);
// Marks a subtree unusable (closed network, removed object).
void Detach(Node& node);
// The object with the row id, read from the database when not in memory; nullptr when there is none.
NodePtr FindById(Context& ctx, std::int64_t id);
// Ids of the objects whose attribute key holds the value.
std::vector<std::int64_t> IdsWithAttr(Context& ctx, const std::string& key, const std::string& value);

// Throws the first matching fault rule for the node.
void CheckFault(const Node& node, FaultOperation op);
// The same for one member of the node, which has the path "<node path>/<member>".
void CheckFault(const Node& node, FaultOperation op, std::string_view member);
void Record(const Node& node, std::string member, int element, std::string value);

// The schema and mark every database of the server gets; a database that has them is not written.
void EnsureSchema(Database& db);
// Whether the database is one of the server's: its mark (or none, from before the mark was written)
// and every table with its columns. Reads only.
bool IsNetworkDatabase(Database& db);
// Attaches ctx's open database to root (id 0): objects are read from it as they are used.
void AttachDatabase(const NodePtr& root);
// Opens the database of an existing network: refuses a file that is no network database or is
// damaged, naming the file; read-only when asked or when the file cannot be written.
std::unique_ptr<Database> OpenNetworkDatabase(const std::filesystem::path& file, bool readOnly);
void LoadStoredFaults(Context& ctx);
// An immutable connection whose file changed (Database::FileChanged) is opened again and every
// cached object made stale; true when it was. A file that cannot be opened again throws, and is
// tried again at the next look.
bool TakeInChangedFile(Context& ctx);

}  // namespace tavex::lns::detail
