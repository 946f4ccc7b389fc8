#include "platform/lns/node.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/lns/lns_error.h"

namespace tavex::lns::detail {

namespace {

// Values a client sets for its own session; on a read-only network they stay in memory.
bool IsSessionValue(std::string_view key) {
    return key == "msgtimeout" || key == "inetconnected" || key == "inettimeout" || key == "scope";
}

// Looks whether another program committed a change since the last look, and if so makes every
// cached object stale. An immutable connection sees no change: when its file changed, it is opened
// again first. Within a ChangeCheckScope it looks once; a write always looks first (`write`),
// so it never compares with or adds to what another program has changed since.
void Revalidate(Context& ctx, bool write = false) {
    if (!ctx.db || ctx.db->InTransaction()) return;
    if (ctx.server && ctx.server->changeCheckScopes > 0 && !write) {
        if (ctx.checkedRound == ctx.server->changeCheckRound) return;
        ctx.checkedRound = ctx.server->changeCheckRound;
    }
    if (TakeInChangedFile(ctx)) return;
    const auto version = ctx.db->DataVersion();
    if (version == ctx.dataVersion) return;
    ctx.dataVersion = version;
    ++ctx.generation;
    LoadStoredFaults(ctx);
}

// CheckLive before a write: with a look for other programs' changes even within a ChangeCheckScope.
void CheckLiveToWrite(const Node& node) {
    if (!node.detached && node.ctx && node.ctx->db) Revalidate(*node.ctx, true);
    CheckLive(node);
}

// One object row: id, collection, kind, name.
struct ChildRow {
    std::int64_t id;
    std::string coll, kind, name;
};

// Gives the node the children the database holds (rows in id order). Children that are gone from the
// database are detached; those still there keep their nodes, so handles stay valid.
void ApplyChildren(Node& node, std::vector<ChildRow> rows) {
    auto& ctx = *node.ctx;
    const auto self = node.shared_from_this();
    std::map<std::string, std::vector<NodePtr>, std::less<>> next;
    if (node.kind == kind::kServer) {
        // The server's networks are files in its folder, not rows.
        if (auto it = node.children.find("Networks"); it != node.children.end()) next.insert(*it);
    }
    for (ChildRow& row : rows) {
        if (row.id <= 0) continue;
        auto [at, added] = ctx.byId.try_emplace(row.id);
        NodePtr child = added ? nullptr : at->second.lock();
        if (!child || child->detached) {
            child = std::make_shared<Node>();
            child->id = row.id;
            child->ctx = node.ctx;
            at->second = child;
        }
        child->coll = std::move(row.coll);
        child->kind = std::move(row.kind);
        child->name = std::move(row.name);
        child->parent = self;
        child->seenGeneration = ctx.generation;
        next[child->coll].push_back(child);
    }
    auto previous = std::move(node.children);
    node.children = std::move(next);
    node.childrenGeneration = ctx.generation;
    for (auto& [coll, list] : previous)
        for (auto& child : list)
            if (child->ctx == node.ctx && child->parent.lock() == self &&
                child->seenGeneration != ctx.generation) {
                ctx.byId.erase(child->id);
                Detach(*child);
            }
}

ChildRow ToChildRow(const std::vector<DbValue>& row, std::size_t first) {
    return {AsInt(row[first]), AsText(row[first + 1]), AsText(row[first + 2]), AsText(row[first + 3])};
}

// The objects of the subtree below a node, the node left out.
constexpr const char* kBelow =
    "WITH RECURSIVE below(id) AS (SELECT ?1 UNION ALL SELECT objects.id FROM objects JOIN below "
    "ON objects.parent = below.id) ";

// A device's (or template's) interface is read whole when it is first listed: its blocks, variables
// and properties with their values and links in one query, rather than several queries per block.
void EnsureSubtree(Node& root) {
    auto& ctx = *root.ctx;
    struct Found {
        ChildRow row;
        std::vector<std::pair<std::string, std::string>> values;
    };
    struct Link {
        std::int64_t owner, pos, rowid, target;
        std::string coll;
    };
    std::vector<Found> found;
    std::unordered_map<std::int64_t, std::size_t> foundAt;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> byParent;
    found.reserve(512);
    foundAt.reserve(512);
    std::vector<Link> links;
    std::size_t current = 0;
    // Objects: one row per value (or one for an object without any), an object's rows together;
    // then the links whose owners lie below the root.
    ctx.db->ForEachRow(
        std::string(kBelow) +
            "SELECT 0, objects.parent, objects.id, objects.coll, objects.kind, objects.name, attrs.key, "
            "attrs.value FROM below JOIN objects ON objects.id = below.id "
            "LEFT JOIN attrs ON attrs.id = objects.id "
            "UNION ALL SELECT 1, links.owner, links.target, links.coll, links.pos, links.rowid, NULL, NULL "
            "FROM below JOIN links ON links.owner = below.id",
        {root.id}, [&](const Database::Row& row) {
            if (row.Int(0) == 1) {
                links.push_back({row.Int(1), row.Int(4), row.Int(5), row.Int(2), std::string(row.Text(3))});
                return;
            }
            const std::int64_t id = row.Int(2);
            if (id == root.id) return;
            if (found.empty() || found[current].row.id != id) {
                auto [at, added] = foundAt.try_emplace(id, found.size());
                if (added) {
                    found.push_back(
                        {{id, std::string(row.Text(3)), std::string(row.Text(4)), std::string(row.Text(5))},
                         {}});
                    byParent[row.Int(1)].push_back(at->second);
                }
                current = at->second;
            }
            if (!row.IsNull(6)) found[current].values.emplace_back(row.Text(6), row.Text(7));
        });
    // Parents before their children, from the root down; children in the order of their ids.
    std::vector<Node*> nodes{&root};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& node = *nodes[i];
        std::vector<ChildRow> rows;
        if (auto it = byParent.find(node.id); it != byParent.end()) {
            for (std::size_t at : it->second) rows.push_back(std::move(found[at].row));
            if (!std::is_sorted(rows.begin(), rows.end(),
                                [](const auto& a, const auto& b) { return a.id < b.id; }))
                std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        }
        ApplyChildren(node, std::move(rows));
        for (auto& [coll, list] : node.children)
            for (auto& child : list) nodes.push_back(child.get());
    }
    std::unordered_map<std::int64_t, Node*> owners;
    for (Node* node : nodes) {
        owners.emplace(node->id, node);
        if (node == &root) continue;
        node->attrs.clear();
        if (auto it = foundAt.find(node->id); it != foundAt.end())
            for (auto& [key, value] : found[it->second].values)
                node->attrs[std::move(key)] = std::move(value);
        if (auto it = ctx.sessionValues.find(node->id); it != ctx.sessionValues.end())
            for (const auto& [key, value] : it->second) node->attrs[key] = value;
        node->attrsGeneration = ctx.generation;
    }
    // Links last: their targets may live anywhere below the root.
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        return std::tie(a.owner, a.pos, a.rowid) < std::tie(b.owner, b.pos, b.rowid);
    });
    for (const Link& link : links)
        if (auto owner = owners.find(link.owner); owner != owners.end())
            if (auto target = FindById(ctx, link.target))
                owner->second->children[link.coll].push_back(target);
}

// Reads the node's own children and its links when the cached ones are stale.
void EnsureChildren(Node& node) {
    auto& ctx = *node.ctx;
    if (!ctx.db || node.detached || node.childrenGeneration == ctx.generation) return;
    if (node.kind == kind::kInterface && node.id != 0) return EnsureSubtree(node);
    std::vector<ChildRow> rows;
    for (const auto& row :
         ctx.db->Query("SELECT id, coll, kind, name FROM objects WHERE parent = ? ORDER BY id", {node.id}))
        rows.push_back(ToChildRow(row, 0));
    ApplyChildren(node, std::move(rows));
    // Links last: their targets may live below this node.
    for (const auto& row :
         ctx.db->Query("SELECT coll, target FROM links WHERE owner = ? ORDER BY pos, rowid", {node.id}))
        if (auto target = FindById(ctx, AsInt(row[1]))) node.children[AsText(row[0])].push_back(target);
}

}  // namespace

void CheckLive(const Node& node) {
    if (node.detached) ThrowLns(err::kObjectRemoved, "The object '" + node.name + "' no longer exists");
    if (!node.ctx || !node.ctx->db) ThrowLns(err::kNotOpen, "The network of '" + node.name + "' is not open");
    auto& ctx = *node.ctx;
    Revalidate(ctx);
    if (node.id != 0 && node.seenGeneration != ctx.generation) {
        // Another program changed the database: is the object still there?
        if (auto parent = node.parent.lock()) EnsureChildren(*parent);
        if (node.detached) ThrowLns(err::kObjectRemoved, "The object '" + node.name + "' no longer exists");
    }
}

std::string PathOf(const Node& node) {
    if (node.kind == kind::kNetwork) return node.name;
    if (node.kind == kind::kServer) return "ObjectServer";
    auto parent = node.parent.lock();
    return parent ? PathOf(*parent) + "/" + node.name : node.name;
}

namespace {

// Objects of a device's interface are read together: a block's properties one after the other.
bool ReadWithSiblings(const Node& node) {
    return node.kind == kind::kProperty || node.kind == kind::kVariable || node.kind == kind::kLonMark;
}

// Reads the values of the node and of its stale siblings of the same kinds in one query, when the
// parent's children are current. False when it did not (the node is then read alone).
bool ReadSiblingAttrs(Node& node) {
    auto& ctx = *node.ctx;
    const auto parent = node.parent.lock();
    if (!ReadWithSiblings(node) || !parent || parent->ctx != node.ctx || parent->detached ||
        parent->childrenGeneration != ctx.generation)
        return false;
    std::unordered_map<std::int64_t, Node*> stale;
    for (auto& [coll, list] : parent->children)
        for (auto& child : list)
            if (child->parent.lock() == parent && !child->detached && ReadWithSiblings(*child) &&
                child->attrsGeneration != ctx.generation)
                stale.emplace(child->id, child.get());
    if (!stale.count(node.id)) return false;
    for (auto& [id, child] : stale) child->attrs.clear();
    for (const auto& row : ctx.db->Query(
             "SELECT attrs.id, attrs.key, attrs.value FROM objects JOIN attrs ON attrs.id = objects.id "
             "WHERE objects.parent = ?",
             {parent->id}))
        if (auto it = stale.find(AsInt(row[0])); it != stale.end())
            it->second->attrs[AsText(row[1])] = AsText(row[2]);
    for (auto& [id, child] : stale) {
        if (auto it = ctx.sessionValues.find(id); it != ctx.sessionValues.end())
            for (const auto& [key, value] : it->second) child->attrs[key] = value;
        child->attrsGeneration = ctx.generation;
    }
    return true;
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& Attrs(const Node& cnode) {
    auto& node = const_cast<Node&>(cnode);
    auto& ctx = *node.ctx;
    if (!ctx.db || node.detached || node.attrsGeneration == ctx.generation) return node.attrs;
    if (ReadSiblingAttrs(node)) return node.attrs;
    node.attrs.clear();
    for (const auto& row : ctx.db->Query("SELECT key, value FROM attrs WHERE id = ?", {node.id}))
        node.attrs[AsText(row[0])] = AsText(row[1]);
    if (auto it = ctx.sessionValues.find(node.id); it != ctx.sessionValues.end())
        for (const auto& [key, value] : it->second) node.attrs[key] = value;
    node.attrsGeneration = ctx.generation;
    return node.attrs;
}

std::string Attr(const Node& node, std::string_view key, std::string_view fallback) {
    const auto& attrs = Attrs(node);
    auto it = attrs.find(key);
    return it == attrs.end() ? std::string(fallback) : it->second;
}

std::int64_t IntAttr(const Node& node, std::string_view key, std::int64_t fallback) {
    const auto& attrs = Attrs(node);
    auto it = attrs.find(key);
    if (it == attrs.end()) return fallback;
    try {
        return std::stoll(it->second);
    } catch (...) {
        return fallback;
    }
}

void SetAttrs(Node& node, const std::vector<std::pair<std::string, std::string>>& values) {
    CheckLiveToWrite(node);
    auto& ctx = *node.ctx;
    // A value the database holds already is not written again.
    std::vector<std::pair<std::string, std::string>> changed;
    const auto& current = Attrs(node);
    for (const auto& [key, value] : values) {
        auto it = current.find(key);
        if (it == current.end() || it->second != value) changed.emplace_back(key, value);
    }
    if (changed.empty()) return;
    const bool sessionOnly =
        std::all_of(changed.begin(), changed.end(), [](const auto& kv) { return IsSessionValue(kv.first); });
    if (ctx.db->ReadOnly() && sessionOnly) {
        for (const auto& [key, value] : changed) ctx.sessionValues[node.id][key] = value;
    } else {
        auto& db = *ctx.db;
        db.Transaction([&] {
            for (const auto& [key, value] : changed)
                db.Query(
                    "INSERT INTO attrs(id, key, value) VALUES(?, ?, ?) "
                    "ON CONFLICT(id, key) DO UPDATE SET value = excluded.value",
                    {node.id, key, value});
        });
    }
    // Memory follows only once the database holds the change.
    for (const auto& [key, value] : changed) node.attrs[key] = value;
}

void SetAttr(Node& node, const std::string& key, const std::string& value) {
    SetAttrs(node, {{key, value}});
}

std::vector<NodePtr>& Children(Node& node, std::string_view coll) {
    if (node.ctx) EnsureChildren(node);
    auto it = node.children.find(coll);
    if (it == node.children.end())
        it = node.children.emplace(std::string(coll), std::vector<NodePtr>{}).first;
    return it->second;
}

NodePtr SingleChild(const Node& node, std::string_view coll) {
    auto& list = Children(const_cast<Node&>(node), coll);
    if (list.empty()) ThrowLns(err::kItemNotFound, "'" + node.name + "' has no " + std::string(coll));
    return list.front();
}

namespace {

NodePtr Add(const NodePtr& owner, const std::string& coll, std::string_view kindName, const std::string& name,
            std::string_view uniqueWhat, const std::vector<std::pair<std::string, std::string>>& attrs) {
    CheckLiveToWrite(*owner);
    auto& ctx = *owner->ctx;
    auto& db = *ctx.db;
    auto& list = Children(*owner, coll);
    auto child = std::make_shared<Node>();
    child->kind = std::string(kindName);
    child->coll = coll;
    child->name = name;
    child->parent = owner;
    child->ctx = owner->ctx;
    db.Transaction([&] {
        if (!uniqueWhat.empty() &&
            !db.Query(
                   "SELECT 1 FROM objects WHERE parent = ? AND coll = ? AND name = ? COLLATE NOCASE LIMIT 1",
                   {owner->id, coll, name})
                 .empty())
            ThrowLns(err::kDuplicateName,
                     "The " + std::string(uniqueWhat) + " '" + name + "' exists already");
        db.Query("INSERT INTO objects(parent, coll, kind, name) VALUES(?, ?, ?, ?)",
                 {owner->id, coll, child->kind, name});
        child->id = db.LastInsertId();
        for (const auto& [key, value] : attrs)
            db.Query("INSERT INTO attrs(id, key, value) VALUES(?, ?, ?)", {child->id, key, value});
        ctx.addedInTransaction.push_back(child->id);
    });
    for (const auto& [key, value] : attrs) child->attrs[key] = value;
    child->attrsGeneration = child->childrenGeneration = child->seenGeneration = ctx.generation;
    list.push_back(child);
    ctx.byId[child->id] = child;
    return child;
}

}  // namespace

NodePtr AddChild(const NodePtr& owner, const std::string& coll, std::string_view kindName,
                 const std::string& name, const std::vector<std::pair<std::string, std::string>>& attrs) {
    return Add(owner, coll, kindName, name, {}, attrs);
}

NodePtr AddUniqueChild(const NodePtr& owner, const std::string& coll, std::string_view kindName,
                       const std::string& name, std::string_view what,
                       const std::vector<std::pair<std::string, std::string>>& attrs) {
    return Add(owner, coll, kindName, name, what.empty() ? std::string_view("object") : what, attrs);
}

void WriteTransaction(const Node& node, const std::function<void()>& fn) {
    CheckLive(node);
    auto& ctx = *node.ctx;
    auto& db = *ctx.db;
    if (db.InTransaction()) return fn();
    db.Transaction([&] {
        // Nobody else can commit from here on; what they committed before is read anew.
        const auto version = db.DataVersion();
        if (version != ctx.dataVersion) {
            ctx.dataVersion = version;
            ++ctx.generation;
            LoadStoredFaults(ctx);
        }
        CheckLive(node);
        fn();
    });
}

void AddLink(const NodePtr& owner, const std::string& coll, const NodePtr& target) {
    CheckLiveToWrite(*owner);
    auto& list = Children(*owner, coll);
    owner->ctx->db->Query("INSERT INTO links(owner, coll, target, pos) VALUES(?, ?, ?, ?)",
                          {owner->id, coll, target->id, static_cast<std::int64_t>(list.size())});
    list.push_back(target);
}

void RemoveChild(const NodePtr& owner, const std::string& coll, const NodePtr& child) {
    CheckLiveToWrite(*owner);
    auto& db = *owner->ctx->db;
    std::vector<std::int64_t> ids;
    db.Transaction([&] {
        // The whole subtree as the database holds it, read or not.
        for (const auto& row : db.Query("WITH RECURSIVE below(id) AS (SELECT ? UNION ALL "
                                        "SELECT objects.id FROM objects JOIN below ON objects.parent = "
                                        "below.id) SELECT id FROM below",
                                        {child->id}))
            ids.push_back(AsInt(row[0]));
        for (auto id : ids) {
            db.Query("DELETE FROM objects WHERE id = ?", {id});
            db.Query("DELETE FROM attrs WHERE id = ?", {id});
            db.Query("DELETE FROM links WHERE owner = ? OR target = ?", {id, id});
        }
    });
    auto& list = Children(*owner, coll);
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    for (auto id : ids) {
        owner->ctx->byId.erase(id);
        owner->ctx->sessionValues.erase(id);
    }
    Detach(*child);
}

void Detach(Node& node) {
    node.detached = true;
    node.open = false;
    for (auto& [coll, list] : node.children)
        for (auto& child : list)
            if (child->parent.lock().get() == &node) Detach(*child);
    node.children.clear();
}

NodePtr FindById(Context& ctx, std::int64_t id) {
    NodePtr node;
    if (auto it = ctx.byId.find(id); it != ctx.byId.end()) node = it->second.lock();
    if (node && node->detached) node = nullptr;
    if (!ctx.db || id == 0) return node;
    if (node && node->seenGeneration == ctx.generation) return node;
    auto rows = ctx.db->Query("SELECT parent FROM objects WHERE id = ?", {id});
    if (rows.empty()) return nullptr;
    const auto parentId = AsInt(rows.front().front());
    if (parentId == id) return nullptr;
    auto parent = FindById(ctx, parentId);
    if (!parent) return nullptr;
    EnsureChildren(*parent);
    node = nullptr;
    if (auto it = ctx.byId.find(id); it != ctx.byId.end()) node = it->second.lock();
    return node && !node->detached ? node : nullptr;
}

std::vector<std::int64_t> IdsWithAttr(Context& ctx, const std::string& key, const std::string& value) {
    std::vector<std::int64_t> ids;
    if (!ctx.db) return ids;
    for (const auto& row :
         ctx.db->Query("SELECT id FROM attrs WHERE key = ? AND value = ? ORDER BY id", {key, value}))
        ids.push_back(AsInt(row[0]));
    return ids;
}

namespace {

[[noreturn]] void Throw(const FaultRule& rule, FaultOperation op, const std::string& path) {
    throw LnsError(rule.number, "Injected fault: " + std::string(FaultOperationName(op)) + " on " + path);
}

void Fire(std::vector<FaultRule>& rules, FaultOperation op, const std::string& path) {
    for (auto& rule : rules) {
        if (rule.operation != op || rule.remaining == 0 || !FaultPathMatches(rule.path, path)) continue;
        if (rule.skip > 0) {
            --rule.skip;
            continue;
        }
        if (rule.remaining > 0) --rule.remaining;
        Throw(rule, op, path);
    }
}

// A counted rule of the database fires as often as it says in all, whichever process meets it: each
// firing takes one from the stored count, and a rule that another process used up stays quiet.
bool TakeOneStored(Context& ctx, StoredFault& stored) {
    try {
        const auto rows = ctx.db->Query(
            "UPDATE faults SET remaining = remaining - 1 WHERE id = ? AND remaining > 0 RETURNING remaining",
            {stored.id});
        if (rows.empty()) {
            stored.rule.remaining = 0;
            return false;
        }
        stored.rule.remaining = static_cast<int>(AsInt(rows.front().front()));
        if (ctx.db->InTransaction()) ctx.faultsTakenInTransaction.push_back(stored.id);
    } catch (const LnsError&) {
        // A database that cannot be written keeps the count of this process only.
        --stored.rule.remaining;
    }
    return true;
}

void FireStored(Context& ctx, FaultOperation op, const std::string& path) {
    for (auto& stored : ctx.storedFaults) {
        const FaultRule& rule = stored.rule;
        if (rule.operation != op || rule.remaining == 0 || !FaultPathMatches(rule.path, path)) continue;
        if (rule.remaining > 0 && !TakeOneStored(ctx, stored)) continue;
        Throw(rule, op, path);
    }
}

}  // namespace

namespace {

// Whether any rule could meet an operation of the node; its path is made only then.
bool AnyRules(const Node& node, bool& runtime, bool& stored) {
    runtime = node.ctx->server && !node.ctx->server->faults.empty();
    const bool storedApply = !node.ctx->server || node.ctx->server->storedFaultsApply;
    stored = storedApply && node.ctx->db && !node.ctx->storedFaults.empty();
    return runtime || stored;
}

}  // namespace

void CheckFault(const Node& node, FaultOperation op) {
    bool runtime = false, stored = false;
    if (!node.ctx || !AnyRules(node, runtime, stored)) return;
    const std::string path = PathOf(node);
    if (runtime) Fire(node.ctx->server->faults, op, path);
    if (stored) FireStored(*node.ctx, op, path);
}

void CheckFault(const Node& node, FaultOperation op, std::string_view member) {
    bool runtime = false, stored = false;
    if (!node.ctx || !AnyRules(node, runtime, stored)) return;
    const std::string path = PathOf(node) + "/" + std::string(member);
    if (runtime) Fire(node.ctx->server->faults, op, path);
    if (stored) FireStored(*node.ctx, op, path);
}

void Record(const Node& node, std::string member, int element, std::string value) {
    if (!node.ctx || !node.ctx->server || !node.ctx->server->recording) return;
    node.ctx->server->recorded.push_back({PathOf(node), std::move(member), element, std::move(value)});
}

namespace {

// The mark of a database of this server in the SQLite header ("TvxL"); databases made before it was
// written carry 0.
constexpr std::int64_t kDatabaseMark = 0x5476784C;

struct TableSpec {
    const char* name;
    std::vector<const char*> columns;
};

const std::vector<TableSpec>& Tables() {
    static const std::vector<TableSpec> tables = {
        {"meta", {"key", "value"}},
        {"objects", {"id", "parent", "coll", "kind", "name"}},
        {"attrs", {"id", "key", "value"}},
        {"links", {"owner", "coll", "target", "pos"}},
        {"faults", {"id", "operation", "path", "number", "remaining"}},
    };
    return tables;
}

constexpr const char* kIndexes[] = {"objects_by_parent", "links_by_owner", "links_by_target",
                                    "device_addresses"};

bool HasIndex(Database& db, const char* name) {
    return !db.Query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {std::string(name)})
                .empty();
}

std::int64_t Mark(Database& db) {
    const auto rows = db.Query("PRAGMA application_id");
    return rows.empty() || rows.front().empty() ? 0 : AsInt(rows.front().front());
}

bool HasTableWithColumns(Database& db, const TableSpec& table) {
    std::set<std::string> columns;
    for (const auto& row : db.Query("SELECT name FROM pragma_table_info(?)", {std::string(table.name)}))
        columns.insert(AsText(row[0]));
    return std::all_of(table.columns.begin(), table.columns.end(),
                       [&](const char* column) { return columns.count(column) > 0; });
}

}  // namespace

void EnsureSchema(Database& db) {
    bool complete = Mark(db) == kDatabaseMark;
    for (const auto& table : Tables()) complete = complete && db.HasTable(table.name);
    for (const char* index : kIndexes) complete = complete && HasIndex(db, index);
    if (complete || db.ReadOnly()) return;
    db.Transaction([&] {
        db.Exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value BLOB)");
        db.Exec(
            "CREATE TABLE IF NOT EXISTS objects(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT "
            "NULL, "
            "coll TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL)");
        db.Exec(
            "CREATE TABLE IF NOT EXISTS attrs(id INTEGER NOT NULL, key TEXT NOT NULL, value BLOB, "
            "PRIMARY KEY(id, key))");
        db.Exec(
            "CREATE TABLE IF NOT EXISTS links(owner INTEGER NOT NULL, coll TEXT NOT NULL, "
            "target INTEGER NOT NULL, pos INTEGER NOT NULL)");
        db.Exec(
            "CREATE TABLE IF NOT EXISTS faults(id INTEGER PRIMARY KEY AUTOINCREMENT, operation TEXT NOT "
            "NULL, "
            "path TEXT NOT NULL DEFAULT '', number INTEGER NOT NULL, remaining INTEGER NOT NULL DEFAULT -1)");
        // Objects are read per parent when first used.
        db.Exec("CREATE INDEX IF NOT EXISTS objects_by_parent ON objects(parent)");
        db.Exec("CREATE INDEX IF NOT EXISTS links_by_owner ON links(owner)");
        db.Exec("CREATE INDEX IF NOT EXISTS links_by_target ON links(target)");
        // The devices' node addresses, so those in use are found without reading every device.
        db.Exec(
            "CREATE INDEX IF NOT EXISTS device_addresses ON attrs(id, key, value) "
            "WHERE key IN ('subnet', 'nodeid')");
        db.Exec("PRAGMA application_id = " + std::to_string(kDatabaseMark));
    });
}

bool IsNetworkDatabase(Database& db) {
    const std::int64_t mark = Mark(db);
    if (mark != kDatabaseMark && mark != 0) return false;
    return std::all_of(Tables().begin(), Tables().end(),
                       [&](const TableSpec& table) { return HasTableWithColumns(db, table); });
}

std::unique_ptr<Database> OpenNetworkDatabase(const std::filesystem::path& file, bool readOnly) {
    auto db =
        std::make_unique<Database>(file, readOnly ? Database::Mode::ReadOnly : Database::Mode::Existing);
    // Nothing is written, not even a side file, before the file is known to be a sound network
    // database: another program's database is left exactly as it is.
    if (!IsNetworkDatabase(*db))
        ThrowLns(err::kDatabase, "The file " + file.string() + " is not a network database");
    db->QuickCheck();
    db->PrepareForWriting();
    EnsureSchema(*db);
    return db;
}

void AttachDatabase(const NodePtr& root) {
    auto& ctx = *root->ctx;
    ctx.byId.clear();
    ctx.byId[0] = root;
    ctx.sessionValues.clear();
    ctx.addedInTransaction.clear();
    ctx.faultsTakenInTransaction.clear();
    ++ctx.generation;
    ctx.dataVersion = ctx.db->DataVersion();
    ctx.seenDataVersion = ctx.dataVersion;
    root->attrsGeneration = root->childrenGeneration = 0;
    Context* raw = &ctx;
    ctx.db->onCommit = [raw] {
        raw->addedInTransaction.clear();
        raw->faultsTakenInTransaction.clear();
    };
    ctx.db->onRollback = [raw] {
        // Objects of the failed transaction never existed; everything else is read again.
        for (auto id : raw->addedInTransaction) {
            if (auto it = raw->byId.find(id); it != raw->byId.end()) {
                if (auto node = it->second.lock()) Detach(*node);
                raw->byId.erase(it);
            }
        }
        raw->addedInTransaction.clear();
        // A fault that fired stays used, although the transaction it ended is undone.
        const auto taken = std::move(raw->faultsTakenInTransaction);
        raw->faultsTakenInTransaction.clear();
        for (auto id : taken) {
            try {
                raw->db->Query("UPDATE faults SET remaining = remaining - 1 WHERE id = ? AND remaining > 0",
                               {id});
            } catch (const LnsError&) {
                // This process has counted it already.
            }
        }
        ++raw->generation;
    };
    LoadStoredFaults(ctx);
}

bool TakeInChangedFile(Context& ctx) {
    if (!ctx.db || ctx.db->InTransaction() || !ctx.db->FileChanged()) return false;
    // Whatever happens next, nothing read from the old file may be used again.
    ++ctx.generation;
    ctx.db->Reopen([](Database& db) {
        if (!IsNetworkDatabase(db))
            ThrowLns(err::kDatabase, "The file " + db.File().string() + " is no longer a network database");
    });
    ctx.dataVersion = ctx.db->DataVersion();
    LoadStoredFaults(ctx);
    return true;
}

void LoadStoredFaults(Context& ctx) {
    ctx.storedFaults.clear();
    if (!ctx.db || !ctx.db->HasTable("faults")) return;
    for (const auto& row :
         ctx.db->Query("SELECT operation, path, number, remaining, id FROM faults ORDER BY id")) {
        auto op = ParseFaultOperation(AsText(row[0]));
        if (!op) continue;
        ctx.storedFaults.push_back({{*op, AsText(row[1]), static_cast<std::uint32_t>(AsInt(row[2])),
                                     static_cast<int>(AsInt(row[3]))},
                                    AsInt(row[4])});
    }
}

}  // namespace tavex::lns::detail
