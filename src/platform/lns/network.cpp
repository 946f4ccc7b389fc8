/*
 * Implements the object model of a network as thin handles over shared nodes, whose children and
 * attributes are kept in a database and cached in memory. A network must be opened first: that
 * attaches its database to the context the nodes share, and closing detaches the nodes again.
 * Accessors check that their node is live, then wrap a child node or a named collection, while
 * settings pass through as text attributes. Adding objects also consults the injected fault rules
 * before anything is written.
 */
#include "platform/lns/network.h"

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"
#include "platform/registry/installation_root.h"
#include "text/ascii_case.h"

namespace tavex::lns {
namespace {

// A missing attribute, or one that does not parse as a number, yields the fallback rather than an
// error.
std::int32_t IntSetting(const detail::Node& node, std::string_view key, std::int32_t fallback) {
    detail::CheckLive(node);
    return static_cast<std::int32_t>(detail::IntAttr(node, key, fallback));
}

// SetAttr skips the write when the stored text is already equal. On a read-only network the
// message and Internet settings are kept in memory for the session, whereas "state" and "mgmtmode"
// still go to the database and fail there.
void PutSetting(detail::Node& node, const std::string& key, std::int64_t value) {
    detail::CheckLive(node);
    detail::SetAttr(node, key, std::to_string(value));
}

// Climbs from the parent to the enclosing network and returns that network's own parent. The
// result is null when no network lies above the node or a parent has expired.
detail::NodePtr ServerOf(const detail::Node& node) {
    auto current = node.parent.lock();
    while (current && current->kind != detail::kind::kNetwork) current = current->parent.lock();
    return current ? current->parent.lock() : nullptr;
}

}  // namespace

std::shared_ptr<NetworkInterface> NetworkInterfaces::Add(const std::string& name) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A network interface needs a name");
    // AddChild does not look for duplicates itself, so this test has to come before it.
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The network interface '" + name + "' exists already");
    return std::make_shared<NetworkInterface>(
        detail::AddChild(node_, CollectionName(), detail::kind::kNetIf, name));
}

void System::Open() {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Open);
    // The flag lives in memory only; detaching the node clears it, so a system has to be opened
    // again after its network was closed.
    node_->open = true;
}

void System::Close() {
    node_->open = false;
}

bool System::IsOpen() const {
    return node_->open && !node_->detached;
}

void System::Transaction(const std::function<void()>& fn) {
    // Once the lock is held, cached objects are marked stale if another program committed
    // meanwhile, and the system is checked again. One that was removed in between therefore throws
    // before fn runs.
    detail::WriteTransaction(*node_, fn);
}

std::shared_ptr<lns::Extensions> System::Extensions() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Extensions>(node_, "Extensions");
}

std::shared_ptr<lns::TemplateLibrary> System::TemplateLibrary() const {
    detail::CheckLive(*node_);
    // Unlike the collections, which may be empty, this child must exist: SingleChild throws
    // kItemNotFound without it. Systems::Add creates it together with the system.
    return std::make_shared<lns::TemplateLibrary>(detail::SingleChild(*node_, "TemplateLibrary"));
}

std::shared_ptr<lns::ComponentApps> System::ComponentApps() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::ComponentApps>(node_, "ComponentApps");
}

std::shared_ptr<lns::Subsystems> System::Subsystems() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Subsystems>(node_, "Subsystems");
}

std::shared_ptr<NamedObjects> System::Subnets() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "Subnets");
}

std::shared_ptr<NamedObjects> System::Connections() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "Connections");
}

std::shared_ptr<NamedObject> System::ErrorObject() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObject>(detail::SingleChild(*node_, "Error"));
}

std::shared_ptr<NamedObject> System::RecoveryStatus() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObject>(detail::SingleChild(*node_, "RecoveryStatus"));
}

std::string System::ImportFolder() const {
    detail::CheckLive(*node_);
    auto folder = detail::Attr(*node_, "importfolder");
    // An empty stored value counts as unset, so SetImportFolder("") brings the default back.
    return folder.empty() ? (registry::InstallationRoot() / "LonWorks" / "Import").string() : folder;
}

void System::SetImportFolder(const std::string& folder) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "importfolder", folder);
}

// The system stores just the interface's name; the object is looked up among the server's
// interfaces, ignoring case. A name that no longer matches gives nullptr, the same as no
// interface.
std::shared_ptr<lns::NetworkInterface> System::NetworkInterface() const {
    detail::CheckLive(*node_);
    const auto name = detail::Attr(*node_, "netif");
    auto server = ServerOf(*node_);
    if (name.empty() || !server) return nullptr;
    // Loops over a copy, because Children returns a reference to the cached list, which a reload
    // would replace.
    for (const auto& ni : std::vector(detail::Children(*server, "NetworkInterfaces")))
        if (text::EqualNoCase(ni->name, name)) return std::make_shared<lns::NetworkInterface>(ni);
    return nullptr;
}

void System::SetNetworkInterface(const std::shared_ptr<lns::NetworkInterface>& ni) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "netif", ni ? ni->Name() : "");
}

std::int32_t System::State() const {
    return IntSetting(*node_, "state", 4);
}
void System::SetState(std::int32_t state) {
    PutSetting(*node_, "state", state);
}
std::int32_t System::MgmtMode() const {
    return IntSetting(*node_, "mgmtmode", 0);
}
void System::SetMgmtMode(std::int32_t mode) {
    PutSetting(*node_, "mgmtmode", mode);
}
std::int32_t System::MessageTimeout() const {
    return IntSetting(*node_, "msgtimeout", 0);
}
void System::SetMessageTimeout(std::int32_t value) {
    PutSetting(*node_, "msgtimeout", value);
}
bool System::InternetConnected() const {
    return IntSetting(*node_, "inetconnected", 0) != 0;
}
void System::SetInternetConnected(bool value) {
    PutSetting(*node_, "inetconnected", value ? 1 : 0);
}
std::int32_t System::InternetTimeout() const {
    return IntSetting(*node_, "inettimeout", 0);
}
void System::SetInternetTimeout(std::int32_t value) {
    PutSetting(*node_, "inettimeout", value);
}

std::shared_ptr<System> Systems::Add(const std::string& name) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A system needs a name");
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The system '" + name + "' exists already");
    detail::NodePtr system;
    // The system and its three fixed children are committed together. If one insert throws, the
    // rollback hook detaches the nodes already made, so no system is left without the children
    // SingleChild expects.
    node_->ctx->db->Transaction([&] {
        system = detail::AddChild(node_, CollectionName(), detail::kind::kSystem, name);
        detail::AddChild(system, "TemplateLibrary", detail::kind::kLibrary, "TemplateLibrary");
        detail::AddChild(system, "Error", detail::kind::kNamed, "Error");
        detail::AddChild(system, "RecoveryStatus", detail::kind::kNamed, "RecoveryStatus");
    });
    return std::make_shared<System>(system);
}

std::string Network::Name() const {
    return node_->name;
}

void Network::Open() {
    OpenDatabase(false);
}

void Network::OpenReadOnly() {
    OpenDatabase(true);
}

void Network::OpenDatabase(bool readOnly) {
    // CheckLive cannot be used here, since it also throws when the database is not open yet.
    if (node_->detached) ThrowLns(err::kObjectRemoved, "The network '" + node_->name + "' no longer exists");
    // A second call keeps the present mode: Open() after OpenReadOnly() stays read-only until
    // Close().
    if (node_->ctx->db) return;
    // Stored rules are loaded with the database, so only the server's runtime rules can fail this
    // step.
    detail::CheckFault(*node_, FaultOperation::Open);
    auto& ctx = *node_->ctx;
    ctx.db = detail::OpenNetworkDatabase(ctx.file, readOnly);
    try {
        detail::AttachDatabase(node_);
    } catch (...) {
        // An attached database is what marks the network as open, so a failed attach must drop it
        // again, or the next call would return early on a half-loaded network.
        node_->children.clear();
        ctx.db.reset();
        throw;
    }
    node_->open = true;
}

void Network::Close() {
    if (!node_->ctx->db) return;
    // Handles may outlive the lists, so their nodes are marked detached first and later calls on
    // them throw. The network's own node stays undetached and can be opened again.
    for (auto& [coll, list] : node_->children)
        for (auto& child : list) detail::Detach(*child);
    node_->children.clear();
    node_->childrenGeneration = 0;
    node_->ctx->byId.clear();
    node_->ctx->storedFaults.clear();
    // Settings held in memory for a read-only network are lost here.
    node_->ctx->sessionValues.clear();
    // Closing checkpoints the log into the database file.
    node_->ctx->db.reset();
    node_->open = false;
}

bool Network::IsReadOnly() const {
    return node_->ctx->db && node_->ctx->db->ReadOnly();
}

bool Network::IsOpen() const {
    return node_->ctx->db != nullptr && !node_->detached;
}

std::shared_ptr<lns::Systems> Network::Systems() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::Systems>(node_, "Systems");
}

std::shared_ptr<NamedObjects> Network::Channels() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "Channels");
}

std::shared_ptr<NamedObjects> Network::NetworkServiceDevices() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "NetworkServiceDevices");
}

std::filesystem::path Network::DatabasePath() const {
    return node_->ctx->file;
}

std::vector<FaultRule> Network::StoredFaults() const {
    detail::CheckLive(*node_);
    std::vector<FaultRule> rules;
    for (const auto& stored : node_->ctx->storedFaults) rules.push_back(stored.rule);
    return rules;
}

void Network::AddStoredFault(const FaultRule& rule) {
    detail::CheckLive(*node_);
    auto& db = *node_->ctx->db;
    // The row is written first, so a failed insert leaves the list in memory unchanged.
    db.Query("INSERT INTO faults(operation, path, number, remaining) VALUES(?, ?, ?, ?)",
             {std::string(FaultOperationName(rule.operation)), rule.path,
              static_cast<std::int64_t>(rule.number), static_cast<std::int64_t>(rule.remaining)});
    // The row id is kept because firing takes one from the count in that row: a rule with
    // remaining 2 fires twice, reaches 0 and stays quiet. A negative count is never reduced.
    node_->ctx->storedFaults.push_back({rule, db.LastInsertId()});
}

void Network::ClearStoredFaults() {
    detail::CheckLive(*node_);
    node_->ctx->db->Exec("DELETE FROM faults");
    node_->ctx->storedFaults.clear();
}

}  // namespace tavex::lns
