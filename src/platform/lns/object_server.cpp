/*
 * Keeps one database for the server's own settings and one file per network in the same folder,
 * and presents them as a tree of nodes. The root node and every network node share a single
 * ServerState, so flags, faults and handlers set on the server reach its networks. The folder
 * decides which networks exist: scanning it rebuilds the list but keeps the nodes already known,
 * so open databases survive. Creation builds the root and reads the stored remote flag; the server
 * then stays closed, and its collections are refused, until it is opened.
 */
#include "platform/lns/object_server.h"

#include <algorithm>

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"
#include "platform/registry/installation_root.h"
#include "text/ascii_case.h"

namespace tavex::lns {
namespace {

// Counts the finished file name, escapes and ".db" included: 237 plain characters fit, but only 79
// escaped ones, as each of those takes three.
constexpr std::size_t kMaxFileName = 240;
constexpr std::string_view kNetworkExtension = ".db";

bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

// Reverses the escaping of NetworkFileName: "Plant%2F1" gives "Plant/1". A "%" without two hex
// digits after it gives nullopt. It accepts more than the encoder writes, lower-case digits for
// instance, so ScanNetworks encodes the result again to compare.
std::optional<std::string> DecodeFileName(std::string_view stem) {
    std::string name;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            name += stem[i];
            continue;
        }
        // Both digits must lie inside the stem: in "a%2" the "%" is at 1 and 1 + 2 reaches the
        // size 3, so it is refused.
        if (i + 2 >= stem.size()) return std::nullopt;
        const auto hex = std::string(stem.substr(i + 1, 2));
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1])))
            return std::nullopt;
        name += static_cast<char>(std::stoi(hex, nullptr, 16));
        i += 2;
    }
    return name;
}

std::string Meta(detail::Database& db, const std::string& key, const std::string& fallback) {
    auto rows = db.Query("SELECT value FROM meta WHERE key = ?", {key});
    return rows.empty() ? fallback : detail::AsText(rows.front().front());
}

void PutMeta(detail::Database& db, const std::string& key, const std::string& value) {
    db.Query(
        "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        {key, value});
}

// The node starts closed, with no database in its context. It holds the server's ServerState but
// only a weak link to the server node as parent.
detail::NodePtr MakeNetworkNode(const detail::NodePtr& server, const std::string& name,
                                const std::filesystem::path& file) {
    auto ctx = std::make_shared<detail::Context>();
    ctx->server = server->ctx->server;
    ctx->file = file;
    auto node = std::make_shared<detail::Node>();
    node->kind = std::string(detail::kind::kNetwork);
    node->coll = "Networks";
    node->name = name;
    node->parent = server;
    node->ctx = ctx;
    return node;
}

// Adds a node for every network file not listed yet; files that vanished drop out unless open.
void ScanNetworks(const detail::NodePtr& server) {
    auto& list = detail::Children(*server, "Networks");
    const auto folder = server->ctx->file.parent_path();
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto path = entry.path();
        if (path.extension() != kNetworkExtension || !entry.is_regular_file(ec)) continue;
        auto name = DecodeFileName(path.stem().string());
        // Only the exact spelling the encoder produces counts. "%2f.db" decodes to "/", which
        // encodes to "%2F.db", and is skipped; so no two files can stand for the same name.
        if (!name || name->empty() || NetworkFileName(*name) != path.filename().string()) continue;
        found.emplace_back(*name, path);
    }
    // Directory order is unspecified; sorting lists the networks by name, whatever the file system
    // returns.
    std::sort(found.begin(), found.end());
    std::vector<detail::NodePtr> next;
    for (const auto& entry : found) {
        const auto& file = entry.second;
        // A known file keeps its node, and with it the open database and the handles clients hold.
        // A fresh node would split the network into two states.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n->ctx->file == file; });
        next.push_back(it != list.end() ? *it : MakeNetworkNode(server, entry.first, file));
    }
    // An open network whose file is gone stays listed, after the sorted ones, so that Close()
    // still reaches it.
    for (const auto& node : list)
        if (node->ctx->db && std::find(next.begin(), next.end(), node) == next.end()) next.push_back(node);
    list = std::move(next);
}

void RequireOpen(const detail::Node& server) {
    if (!server.ctx->server->open) ThrowLns(err::kNotOpen, "The object server is not open");
}

}  // namespace

// Works byte by byte, so a character of several bytes gets one escape for each. "/" is 0x2F: the
// high half gives "2", the low half "F", hence "%2F".
std::string NetworkFileName(const std::string& networkName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string file;
    // Unsigned on purpose: a negative char would index outside kHex.
    for (unsigned char c : networkName) {
        if (KeptAsIs(c)) {
            file += static_cast<char>(c);
        } else {
            file += '%';
            file += kHex[c >> 4];
            file += kHex[c & 0x0F];
        }
    }
    return file + std::string(kNetworkExtension);
}

std::shared_ptr<ObjectServer> ObjectServer::Create() {
    const auto folder = registry::InstallationRoot() / "lns";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) ThrowLns(err::kDatabase, "Cannot create " + folder.string() + ": " + ec.message());
    auto ctx = std::make_shared<detail::Context>();
    ctx->server = std::make_shared<detail::ServerState>();
    ctx->file = folder / "server.sqlite";
    ctx->db = std::make_unique<detail::Database>(ctx->file, detail::Database::Mode::CreateOrOpen);
    ctx->db->PrepareForWriting();
    // The schema has to be there before Meta reads the meta table below.
    detail::EnsureSchema(*ctx->db);
    auto root = std::make_shared<detail::Node>();
    root->kind = std::string(detail::kind::kServer);
    root->name = "ObjectServer";
    root->ctx = ctx;
    detail::AttachDatabase(root);
    ctx->server->remote = Meta(*ctx->db, "remote", "0") == "1";
    ScanNetworks(root);
    return std::make_shared<ObjectServer>(root);
}

ObjectServer::ObjectServer(detail::NodePtr node) : LnsObject(std::move(node)) {}

void ObjectServer::Open() {
    // Comes first, so a matching fault throws before the scan and leaves the open flag as it was.
    detail::CheckFault(*node_, FaultOperation::Open);
    ScanNetworks(node_);
    node_->ctx->server->open = true;
}

void ObjectServer::Close() {
    // The flag falls only after every network has closed; if one throws, the server still counts
    // as open.
    for (const auto& network : detail::Children(*node_, "Networks")) Network(network).Close();
    node_->ctx->server->open = false;
}

bool ObjectServer::IsOpen() const {
    return node_->ctx->server->open;
}

std::string ObjectServer::Version() const {
    return Meta(*node_->ctx->db, "version", "3.20");
}

void ObjectServer::SetVersion(const std::string& text) {
    PutMeta(*node_->ctx->db, "version", text);
}

bool ObjectServer::Remote() const {
    return node_->ctx->server->remote;
}
// Changes this session only; StoreRemoteDefault also writes the value that Create reads at the
// next start.
void ObjectServer::SetRemote(bool value) {
    node_->ctx->server->remote = value;
}

void ObjectServer::StoreRemoteDefault(bool value) {
    PutMeta(*node_->ctx->db, "remote", value ? "1" : "0");
    node_->ctx->server->remote = value;
}

std::uint32_t ObjectServer::RemoteOptions() const {
    return node_->ctx->server->remoteOptions;
}
void ObjectServer::SetRemoteOptions(std::uint32_t bits) {
    node_->ctx->server->remoteOptions = bits;
}

// Only the name is remembered, so the interface is looked up on each call. One that is no longer
// listed under that name gives nullptr, as does none set.
std::shared_ptr<NetworkInterface> ObjectServer::RemoteInterface() const {
    const auto& name = node_->ctx->server->remoteInterface;
    if (name.empty()) return nullptr;
    for (const auto& ni : std::vector(detail::Children(*node_, "NetworkInterfaces")))
        if (text::EqualNoCase(ni->name, name)) return std::make_shared<NetworkInterface>(ni);
    return nullptr;
}

void ObjectServer::SetRemoteInterface(const std::shared_ptr<NetworkInterface>& ni) {
    node_->ctx->server->remoteInterface = ni ? ni->Name() : "";
}

bool ObjectServer::StartupOption() const {
    return node_->ctx->server->startupOption;
}
void ObjectServer::SetStartupOption(bool value) {
    node_->ctx->server->startupOption = value;
}

std::shared_ptr<lns::Networks> ObjectServer::Networks() const {
    RequireOpen(*node_);
    return std::make_shared<lns::Networks>(node_, "Networks");
}

std::shared_ptr<lns::NetworkInterfaces> ObjectServer::NetworkInterfaces() const {
    RequireOpen(*node_);
    return std::make_shared<lns::NetworkInterfaces>(node_, "NetworkInterfaces");
}

std::shared_ptr<lns::ComponentApps> ObjectServer::ComponentApps() const {
    RequireOpen(*node_);
    return std::make_shared<lns::ComponentApps>(node_, "ComponentApps");
}

std::shared_ptr<Network> ObjectServer::CreateNetwork(const std::string& name) {
    if (name.empty()) ThrowLns(err::kBadArgument, "A network needs a name");
    const auto fileName = NetworkFileName(name);
    if (fileName.size() > kMaxFileName) ThrowLns(err::kBadArgument, "The network name is too long: " + name);
    // Takes in networks other programs have created since the last scan, so their names count as
    // taken.
    ScanNetworks(node_);
    auto& list = detail::Children(*node_, "Networks");
    const auto file = node_->ctx->file.parent_path() / fileName;
    // Letter case is ignored here, so "Plant" and "PLANT" cannot both exist even where the file
    // system would allow it.
    for (const auto& existing : list)
        if (text::EqualNoCase(existing->name, name) || existing->ctx->file == file)
            ThrowLns(err::kDuplicateName, "The network '" + name + "' exists already");
    // Catches what the scan passes over, such as a folder with that name. It also matters for the
    // cleanup below, which deletes the file.
    if (std::filesystem::exists(file))
        ThrowLns(err::kDuplicateName, "The network '" + name + "' exists already");

    auto node = MakeNetworkNode(node_, name, file);
    try {
        node->ctx->db = std::make_unique<detail::Database>(file, detail::Database::Mode::CreateOrOpen);
        node->ctx->db->PrepareForWriting();
        detail::EnsureSchema(*node->ctx->db);
        detail::AttachDatabase(node);
        PutMeta(*node->ctx->db, "name", name);
        node->open = true;
        lns::Network network(node);
        network.Systems()->Add(name);
    } catch (...) {
        // The database must be closed before its files go, since Windows does not delete a file
        // held open without delete sharing. Removal errors are ignored so that the caller gets the
        // original exception.
        node->ctx->db.reset();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-wait"})
            std::filesystem::remove(std::filesystem::path(file.string() + suffix), ec);
        std::filesystem::remove(detail::StampFile(file), ec);
        std::filesystem::remove(detail::StampLockFile(file), ec);
        throw;
    }
    // Listed only once complete, so a failed creation leaves the list untouched. It stands last
    // until the next scan sorts it in.
    list.push_back(node);
    return std::make_shared<lns::Network>(node);
}

// Rules keep the order they were added in, and the first match is the one thrown, so an earlier
// rule hides a later one.
void ObjectServer::AddFault(const FaultRule& rule) {
    node_->ctx->server->faults.push_back(rule);
}
void ObjectServer::ClearFaults() {
    node_->ctx->server->faults.clear();
}

void ObjectServer::StartRecording() {
    node_->ctx->server->recording = true;
}
void ObjectServer::StopRecording() {
    node_->ctx->server->recording = false;
}
// Returns a copy. Stopping or restarting the recording keeps the earlier entries; only
// ClearRecorded drops them.
std::vector<RecordedWrite> ObjectServer::Recorded() const {
    return node_->ctx->server->recorded;
}
void ObjectServer::ClearRecorded() {
    node_->ctx->server->recorded.clear();
}

void ObjectServer::SetMessageResponder(std::shared_ptr<MessageResponder> responder) {
    node_->ctx->server->responder = std::move(responder);
}

std::shared_ptr<MessageResponder> ObjectServer::Responder() const {
    return node_->ctx->server->responder;
}

void ObjectServer::SetImportHook(ImportHook hook) {
    node_->ctx->server->importHook = std::move(hook);
}

void ObjectServer::SetUnwrittenExtensionValuesFail(bool value) {
    node_->ctx->server->unwrittenExtensionValuesFail = value;
}

void ObjectServer::SetNotificationHandler(std::function<void()> handler) {
    node_->ctx->server->notification = std::move(handler);
}

bool ObjectServer::PollNotifications() {
    bool changed = false;
    for (const auto& network : detail::Children(*node_, "Networks")) {
        auto& ctx = *network->ctx;
        if (!ctx.db) continue;
        try {
            // Runs before the version is read, because it may replace the connection that
            // DataVersion asks.
            if (detail::TakeInChangedFile(ctx)) changed = true;
        } catch (const LnsError&) {
            continue;  // the next use says what is wrong with the file
        }
        const std::int64_t version = ctx.db->DataVersion();
        // No early exit after a change: each network's version must be stored, or the next poll
        // would report it again. With 4 seen and 5 found this poll reports a change, the next
        // finds 5 again and does not.
        changed = changed || version != ctx.seenDataVersion;
        ctx.seenDataVersion = version;
    }
    // A copy: the handler may replace itself.
    const auto handler = node_->ctx->server->notification;
    // Versions are stored even without a handler, so one set later is not told of changes already
    // seen here.
    if (!changed || !handler) return false;
    handler();
    return true;
}

void ObjectServer::SetStoredFaultsApply(bool value) {
    node_->ctx->server->storedFaultsApply = value;
}

// An object without a node, context or server leaves server_ null, and the scope then does
// nothing. Otherwise the shared pointer keeps the state alive until the destructor has counted
// down.
ChangeCheckScope::ChangeCheckScope(const LnsObject& object) {
    const auto& node = object.Node();
    if (!node || !node->ctx || !node->ctx->server) return;
    server_ = node->ctx->server;
    // Only the step from 0 to 1 starts a round: an outer scope moves round 7 to 8, and one nested
    // in it raises the count to 2 but stays in round 8.
    if (server_->changeCheckScopes++ == 0) ++server_->changeCheckRound;
}

ChangeCheckScope::~ChangeCheckScope() {
    if (server_) --server_->changeCheckScopes;
}

}  // namespace tavex::lns
