#include "platform/lns/node.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/lns/lns_error.h"

namespace tavex::lns::detail {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void CheckLive(const Node& node) {
    if (node.detached) ThrowLns(err::kObjectRemoved, "The object '" + node.name + "' no longer exists");
    if (!node.ctx || !node.ctx->db) ThrowLns(err::kNotOpen, "The network of '" + node.name + "' is not open");
}

std::string PathOf(const Node& node) {
    if (node.kind == kind::kNetwork) return node.name;
    if (node.kind == kind::kServer) return "ObjectServer";
    auto parent = node.parent.lock();
    return parent ? PathOf(*parent) + "/" + node.name : node.name;
}

std::string Attr(const Node& node, std::string_view key, std::string_view fallback) {
    auto it = node.attrs.find(key);
    return it == node.attrs.end() ? std::string(fallback) : it->second;
}

std::int64_t IntAttr(const Node& node, std::string_view key, std::int64_t fallback) {
    auto it = node.attrs.find(key);
    if (it == node.attrs.end()) return fallback;
    try {
        return std::stoll(it->second);
    } catch (...) {
        return fallback;
    }
}

void SetAttrs(Node& node, const std::vector<std::pair<std::string, std::string>>& values) {
    CheckLive(node);
    auto& db = *node.ctx->db;
    db.Transaction([&] {
        for (const auto& [key, value] : values)
            db.Query(
                "INSERT INTO attrs(id, key, value) VALUES(?, ?, ?) "
                "ON CONFLICT(id, key) DO UPDATE SET value = excluded.value",
                {node.id, key, value});
    });
    // Memory follows only once the database holds the change.
    for (const auto& [key, value] : values) node.attrs[key] = value;
}

void SetAttr(Node& node, const std::string& key, const std::string& value) {
    SetAttrs(node, {{key, value}});
}

std::vector<NodePtr>& Children(Node& node, std::string_view coll) {
    auto it = node.children.find(coll);
    if (it == node.children.end())
        it = node.children.emplace(std::string(coll), std::vector<NodePtr>{}).first;
    return it->second;
}

NodePtr SingleChild(const Node& node, std::string_view coll) {
    auto it = node.children.find(coll);
    if (it == node.children.end() || it->second.empty())
        ThrowLns(err::kItemNotFound, "'" + node.name + "' has no " + std::string(coll));
    return it->second.front();
}

NodePtr AddChild(const NodePtr& owner, const std::string& coll, std::string_view kindName,
                 const std::string& name, const std::vector<std::pair<std::string, std::string>>& attrs) {
    CheckLive(*owner);
    auto& db = *owner->ctx->db;
    auto child = std::make_shared<Node>();
    child->kind = std::string(kindName);
    child->coll = coll;
    child->name = name;
    child->parent = owner;
    child->ctx = owner->ctx;
    db.Transaction([&] {
        db.Query("INSERT INTO objects(parent, coll, kind, name) VALUES(?, ?, ?, ?)",
                 {owner->id, coll, child->kind, name});
        child->id = db.LastInsertId();
        for (const auto& [key, value] : attrs)
            db.Query("INSERT INTO attrs(id, key, value) VALUES(?, ?, ?)", {child->id, key, value});
    });
    for (const auto& [key, value] : attrs) child->attrs[key] = value;
    Children(*owner, coll).push_back(child);
    owner->ctx->byId[child->id] = child;
    return child;
}

void AddLink(const NodePtr& owner, const std::string& coll, const NodePtr& target) {
    CheckLive(*owner);
    auto& list = Children(*owner, coll);
    owner->ctx->db->Query("INSERT INTO links(owner, coll, target, pos) VALUES(?, ?, ?, ?)",
                          {owner->id, coll, target->id, static_cast<std::int64_t>(list.size())});
    list.push_back(target);
}

namespace {

void CollectIds(const Node& node, std::set<std::int64_t>& ids) {
    ids.insert(node.id);
    for (const auto& [coll, list] : node.children)
        for (const auto& child : list)
            if (child->parent.lock().get() == &node) CollectIds(*child, ids);
}

}  // namespace

void RemoveChild(const NodePtr& owner, const std::string& coll, const NodePtr& child) {
    CheckLive(*owner);
    std::set<std::int64_t> ids;
    CollectIds(*child, ids);
    auto& db = *owner->ctx->db;
    db.Transaction([&] {
        for (auto id : ids) {
            db.Query("DELETE FROM objects WHERE id = ?", {id});
            db.Query("DELETE FROM attrs WHERE id = ?", {id});
            db.Query("DELETE FROM links WHERE owner = ? OR target = ?", {id, id});
        }
    });
    auto& list = Children(*owner, coll);
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    for (auto id : ids) owner->ctx->byId.erase(id);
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

NodePtr FindById(const Context& ctx, std::int64_t id) {
    auto it = ctx.byId.find(id);
    if (it == ctx.byId.end()) return nullptr;
    auto node = it->second.lock();
    return node && !node->detached ? node : nullptr;
}

namespace {

[[noreturn]] void Throw(const FaultRule& rule, FaultOperation op, const std::string& path) {
    throw LnsError(rule.number, "Injected fault: " + std::string(FaultOperationName(op)) + " on " + path);
}

void Fire(std::vector<FaultRule>& rules, FaultOperation op, const std::string& path) {
    for (auto& rule : rules) {
        if (rule.operation != op || rule.remaining == 0 || !FaultPathMatches(rule.path, path)) continue;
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

void CheckFault(const Node& node, FaultOperation op) {
    if (!node.ctx) return;
    const std::string path = PathOf(node);
    if (node.ctx->server) Fire(node.ctx->server->faults, op, path);
    const bool storedApply = !node.ctx->server || node.ctx->server->storedFaultsApply;
    if (storedApply && node.ctx->db) FireStored(*node.ctx, op, path);
}

void Record(const Node& node, std::string member, int element, std::string value) {
    if (!node.ctx || !node.ctx->server || !node.ctx->server->recording) return;
    node.ctx->server->recorded.push_back({PathOf(node), std::move(member), element, std::move(value)});
}

void EnsureSchema(Database& db) {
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
    });
}

void LoadTree(const NodePtr& root) {
    auto& ctx = *root->ctx;
    auto& db = *ctx.db;
    ctx.byId.clear();
    ctx.byId[0] = root;
    // Rows are read in id order, so a parent is always known before its children; rows whose parent
    // is unknown (a damaged or hand-edited file) are left out rather than guessed at.
    for (const auto& row : db.Query("SELECT id, parent, coll, kind, name FROM objects ORDER BY id")) {
        auto parent = FindById(ctx, AsInt(row[1]));
        const auto id = AsInt(row[0]);
        if (!parent || id <= 0) continue;
        auto node = std::make_shared<Node>();
        node->id = id;
        node->coll = AsText(row[2]);
        node->kind = AsText(row[3]);
        node->name = AsText(row[4]);
        node->parent = parent;
        node->ctx = root->ctx;
        Children(*parent, node->coll).push_back(node);
        ctx.byId[node->id] = node;
    }
    for (const auto& row : db.Query("SELECT id, key, value FROM attrs")) {
        if (auto node = FindById(ctx, AsInt(row[0]))) node->attrs[AsText(row[1])] = AsText(row[2]);
    }
    for (const auto& row : db.Query("SELECT owner, coll, target FROM links ORDER BY pos, rowid")) {
        auto owner = FindById(ctx, AsInt(row[0]));
        auto target = FindById(ctx, AsInt(row[2]));
        if (owner && target) Children(*owner, AsText(row[1])).push_back(target);
    }
    ctx.storedFaults.clear();
    for (const auto& row :
         db.Query("SELECT operation, path, number, remaining, id FROM faults ORDER BY id")) {
        auto op = ParseFaultOperation(AsText(row[0]));
        if (!op) continue;
        ctx.storedFaults.push_back({{*op, AsText(row[1]), static_cast<std::uint32_t>(AsInt(row[2])),
                                     static_cast<int>(AsInt(row[3]))},
                                    AsInt(row[4])});
    }
}

}  // namespace tavex::lns::detail
