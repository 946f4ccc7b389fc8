/*
 * Answers registry lookups from parsed copies of the root files and carries out changes to those
 * files. A read takes the state's mutex, lets Load bring the cached parse up to date, walks the
 * key path and copies its answer out before the mutex is released. A change checks its path first,
 * then hands Change a lambda, which runs on the cached tree under both the file lock and the mutex
 * before the file is replaced. When the lambda or the replacement reports a failure, the cache
 * entry is dropped, so the next call parses the file again.
 */
#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "platform/env/file_env.h"
#include "platform/registry/installation_root.h"

namespace tavex::registry {

namespace {

// 256 shifted left by 20 bits is 268435456 bytes (256 MiB). A file of exactly this size still
// loads.
constexpr off_t kMaxFileSize = off_t{256} << 20;

// Bytes of 0x80 and above pass, which is why the loop reads unsigned chars: as negative chars they
// would fall below 0x20. An empty name passes too, and WriteValue needs that for the default
// value.
bool ValidName(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

struct Registry::State {
    // A member, not file-local: the header names the state, so its fields must have linkage too.
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        // No real file has size -1, so a default FileId never equals one made by IdOf.
        off_t size = -1;
        long long mtimeNs = -1;
        bool operator==(const FileId&) const = default;
    };
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005. Device and inode are
    // part of the identity because a file put in place by rename usually has another inode, even
    // when size and time agree.
    static FileId IdOf(const struct stat& st) {
        return FileId{st.st_dev, st.st_ino, st.st_size,
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }

    struct Entry {
        FileId id;
        // Set after a complete parse or a successful write. While it is false Load does not reuse
        // the entry, so a missing or unreadable file is tried again at each call.
        bool exists = false;
        RegFileParse parse;
    };
    std::shared_ptr<env::FileEnv> env;
    std::mutex mutex;
    // Keyed by path, so when the installation folder changes, the files of the new folder get
    // entries of their own.
    std::map<std::string, Entry> cache;  // file path -> last parse

    explicit State(std::shared_ptr<env::FileEnv> e) : env(e ? std::move(e) : env::FileEnv::Default()) {}

    // Brings the cache entry of a file up to date; the caller holds the mutex.
    Entry& Load(const std::filesystem::path& file, Root root) {
        Entry& e = cache[file.string()];
        // Leaves an empty tree that still carries the root's name, so callers can search it like
        // any other. An empty reason records no problem, which lets Change go on and create a
        // missing file.
        auto problem = [&](const std::string& why) -> Entry& {
            e = Entry{};
            e.parse.tree.name = RootName(root);
            if (!why.empty()) e.parse.problems.push_back(why);
            return e;
        };
        env::IoStatus status;
        // Opened without waiting, so a FIFO in the file's place is refused instead of blocking.
        env::Fd fd = env->Open(file, O_RDONLY | O_NONBLOCK, 0, status);
        // Only a missing file counts as an empty root. Any other error is recorded as a problem,
        // so that Change refuses instead of replacing content it could not read.
        if (!fd) return problem(status.error == ENOENT ? std::string() : status.Text());
        struct stat st {};
        // Asks the open descriptor, not the path, so the identity and the text belong to the same
        // file even if another process replaces it in between.
        if (status = env->Stat(fd.Get(), st); !status)
            return problem("cannot read " + file.string() + ": " + status.Text());
        // Taken before the text is read, so a file altered during the read will normally differ
        // from this id at the next call and be parsed again.
        FileId id = IdOf(st);
        if (e.exists && e.id == id) return e;
        if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
            return problem(file.string() + " is not a registry file (not a plain file or too large)");
        std::string text;
        if (status = env->ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), text); !status)
            return problem("cannot read " + file.string() + ": " + status.Text());
        e = Entry{};
        e.parse = ParseRegFile(text, root);
        e.id = id;
        e.exists = true;
        return e;
    }
};

Registry::Registry() : state_(std::make_shared<State>(DefaultEnv())) {}
Registry::Registry(std::filesystem::path folder, std::shared_ptr<env::FileEnv> env)
    : folder_(std::move(folder)), state_(std::make_shared<State>(std::move(env))) {}

std::filesystem::path Registry::Folder() const {
    return folder_ ? *folder_ : InstallationRoot() / "registry";
}

std::filesystem::path Registry::FilePath(Root root) const {
    return Folder() / (std::string(RootFileStem(root)) + ".reg");
}

namespace {

// A path without parts gives the tree itself; one that SplitKeyPath refuses looks like a missing
// key. The result points into the cached tree, so it may be used only while the caller holds the
// mutex.
const RegKey* FindKey(const RegKey& tree, std::string_view keyPath) {
    std::vector<std::string> parts;
    if (!SplitKeyPath(keyPath, parts)) return nullptr;
    const RegKey* key = &tree;
    for (const auto& p : parts) {
        key = key->Find(p);
        if (!key) return nullptr;
    }
    return key;
}

}  // namespace

std::optional<RegValue> Registry::ReadValue(Root root, std::string_view keyPath,
                                            std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    const RegKey* key = FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath);
    if (!key) return std::nullopt;
    const RegValue* v = key->FindValue(name);
    if (!v) return std::nullopt;
    // Copied while the mutex is still held, since a later Load or change may destroy the original.
    return *v;
}

bool Registry::KeyExists(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    return FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath) != nullptr;
}

std::vector<std::string> Registry::SubKeys(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    // Takes the name stored in the key, as the map's own key is the case-folded form.
    if (const RegKey* key = FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath))
        for (const auto& [folded, sub] : key->subkeys) names.push_back(sub->name);
    return names;
}

std::vector<std::pair<std::string, RegValue>> Registry::Values(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    if (const RegKey* key = FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath))
        return key->Values();
    // A missing key and a key without values look the same here; KeyExists tells them apart.
    return {};
}

std::string Registry::Dump(Root root) const {
    std::lock_guard lock(state_->mutex);
    // Written from the parsed tree, so lines that were not understood do not appear; Problems
    // reports those.
    return FormatRegFile(state_->Load(FilePath(root), root).parse.tree, root);
}

std::vector<std::string> Registry::Problems(Root root) const {
    std::lock_guard lock(state_->mutex);
    return state_->Load(FilePath(root), root).parse.problems;
}

std::shared_ptr<env::FileEnv> Registry::DefaultEnv() {
    static const auto layer = std::make_shared<env::FileEnv>();
    return layer;
}

namespace {

// Runs one read-modify-write of a root's file under the advisory lock. `change` edits the tree and
// returns false (with a reason) when there is nothing to do that the caller asked for.
RegStatus Change(Registry::State& state, const std::filesystem::path& folder,
                 const std::filesystem::path& file, Root root,
                 const std::function<RegStatus(RegKey&)>& change) {
    env::FileEnv& env = *state.env;
    // Comes first because the lock file lives in this folder.
    if (env::IoStatus st = env.MakeFolders(folder); !st) return RegStatus::Fail(st.Text());
    env::IoStatus locked;
    // Must stay held until the function returns. If it were released between load and replacement,
    // two processes could start from the same content and one change would be lost.
    env::Fd lock = env.Lock(folder / ("." + std::string(RootFileStem(root)) + ".lock"), locked);
    if (!lock) return RegStatus::Fail(locked.Text());
    // Only the holder of the lock writes, so any temporary file found now is a killed writer's.
    env.RemoveLeftoverTemporaries(file);

    // Taken after the file lock, so waiting for another process does not hold up readers in this
    // one.
    std::lock_guard guard(state.mutex);
    auto& entry = state.Load(file, root);
    // The tree holds only what was understood, and is empty when the file could not be read, so
    // writing it back would lose the rest.
    if (!entry.parse.problems.empty())
        return RegStatus::Fail("the registry file " + file.string() + " is damaged and was not changed (" +
                               entry.parse.problems.front() + ")");
    // The edit works on the cached tree itself; the mutex hides the unfinished state from readers.
    // Erasing the entry, here or below, leaves `entry` dangling, so nothing may use it afterwards.
    if (RegStatus st = change(entry.parse.tree); !st) {
        state.cache.erase(file.string());  // the change may have created keys before it gave up
        return st;
    }
    struct stat written {};
    if (env::IoStatus st = env.ReplaceFile(file, FormatRegFile(entry.parse.tree, root), &written); !st) {
        // The cached tree holds the change that did not reach the file.
        state.cache.erase(file.string());
        return RegStatus::Fail(st.Text());
    }
    // Storing the new file's identity lets the next Load accept the edited tree without parsing
    // the file again.
    entry.id = Registry::State::IdOf(written);
    entry.exists = true;
    return {};
}

// Runs before any lock is taken, and leaves the split path in `parts` for the lambda that follows.
RegStatus CheckPath(std::string_view keyPath, std::vector<std::string>& parts) {
    if (!SplitKeyPath(keyPath, parts))
        return RegStatus::Fail("key path too long or too deep: " + std::string(keyPath));
    for (const auto& p : parts)
        if (!ValidName(p))
            return RegStatus::Fail("key name with a control character in " + std::string(keyPath));
    return {};
}

}  // namespace

RegStatus Registry::WriteValue(Root root, std::string_view keyPath, std::string_view name,
                               const RegValue& value) {
    std::vector<std::string> parts;
    if (RegStatus st = CheckPath(keyPath, parts); !st) return st;
    if (!ValidName(name) || name.size() > 16383)
        return RegStatus::Fail("bad value name in " + std::string(keyPath));
    // Capturing by reference works because Change runs the lambda before it returns. With only A
    // present, the path A\B finds A, creates B and sets the value there; an empty path sets it on
    // the root key.
    return Change(*state_, Folder(), FilePath(root), root, [&](RegKey& tree) {
        RegKey* key = &tree;
        for (const auto& p : parts) key = &key->FindOrCreate(p);
        key->SetValue(std::string(name), value);
        return RegStatus{};
    });
}

RegStatus Registry::CreateKey(Root root, std::string_view keyPath) {
    std::vector<std::string> parts;
    if (RegStatus st = CheckPath(keyPath, parts); !st) return st;
    // Also succeeds when the key is already there, and the file is rewritten in that case too.
    return Change(*state_, Folder(), FilePath(root), root, [&](RegKey& tree) {
        RegKey* key = &tree;
        for (const auto& p : parts) key = &key->FindOrCreate(p);
        return RegStatus{};
    });
}

RegStatus Registry::DeleteValue(Root root, std::string_view keyPath, std::string_view name) {
    std::vector<std::string> parts;
    if (RegStatus st = CheckPath(keyPath, parts); !st) return st;
    return Change(*state_, Folder(), FilePath(root), root, [&](RegKey& tree) {
        RegKey* key = &tree;
        for (const auto& p : parts) {
            // Find, not FindOrCreate, so a failed deletion adds no keys.
            key = key->Find(p);
            if (!key) return RegStatus::Fail("no key " + std::string(keyPath));
        }
        if (!key->RemoveValue(name))
            return RegStatus::Fail("no value \"" + std::string(name) + "\" in " + std::string(keyPath));
        return RegStatus{};
    });
}

RegStatus Registry::DeleteTree(Root root, std::string_view keyPath) {
    std::vector<std::string> parts;
    if (RegStatus st = CheckPath(keyPath, parts); !st) return st;
    // Also guards parts.back() below, which needs at least one part.
    if (parts.empty()) return RegStatus::Fail("a root key cannot be deleted");
    return Change(*state_, Folder(), FilePath(root), root, [&](RegKey& tree) {
        RegKey* key = &tree;
        // Stops at the parent: for A\B\C it walks A and B, then C is removed from B. With a single
        // part the loop does not run and the root key is the parent.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            key = key->Find(parts[i]);
            if (!key) return RegStatus::Fail("no key " + std::string(keyPath));
        }
        if (!key->RemoveSubkey(parts.back())) return RegStatus::Fail("no key " + std::string(keyPath));
        return RegStatus{};
    });
}

}  // namespace tavex::registry
