#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "platform/registry/installation_root.h"

namespace tavex::platform {

namespace {

constexpr off_t kMaxFileSize = off_t{256} << 20;

std::mutex g_faultMutex;
std::optional<std::string> g_writeFault;

std::string Errno(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = -1;
    bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& st) {
    return FileId{st.st_dev, st.st_ino, st.st_size,
                  static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

  private:
    int fd_;
};

bool ValidName(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

struct Registry::State {
    struct Entry {
        FileId id;
        bool exists = false;
        RegFileParse parse;
    };
    std::mutex mutex;
    std::map<std::string, Entry> cache;  // file path -> last parse

    // Brings the cache entry of a file up to date; the caller holds the mutex.
    Entry& Load(const std::filesystem::path& file, Root root) {
        Entry& e = cache[file.string()];
        Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) {
            int err = errno;
            e = Entry{};
            e.parse.tree.name = RootName(root);
            if (err != ENOENT) e.parse.problems.push_back(Errno("cannot read " + file.string(), err));
            return e;
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            int err = errno;
            e = Entry{};
            e.parse.tree.name = RootName(root);
            e.parse.problems.push_back(Errno("cannot read " + file.string(), err));
            return e;
        }
        FileId id = IdOf(st);
        if (e.exists && e.id == id) return e;
        e = Entry{};
        e.parse.tree.name = RootName(root);
        if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
            e.parse.problems.push_back(file.string() +
                                       " is not a registry file (not a plain file or too large)");
            return e;
        }
        std::string text;
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int err = errno;
                e.parse.problems.push_back(Errno("cannot read " + file.string(), err));
                return e;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        e.parse = ParseRegFile(text, root);
        e.id = id;
        e.exists = true;
        return e;
    }
};

Registry::Registry() : state_(std::make_shared<State>()) {}
Registry::Registry(std::filesystem::path folder)
    : folder_(std::move(folder)), state_(std::make_shared<State>()) {}

std::filesystem::path Registry::Folder() const {
    return folder_ ? *folder_ : InstallationRoot() / "registry";
}

std::filesystem::path Registry::FilePath(Root root) const {
    return Folder() / (std::string(RootFileStem(root)) + ".reg");
}

namespace {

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
    return *v;
}

bool Registry::KeyExists(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    return FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath) != nullptr;
}

std::vector<std::string> Registry::SubKeys(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    if (const RegKey* key = FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath))
        for (const auto& [folded, sub] : key->subkeys) names.push_back(sub->name);
    return names;
}

std::vector<std::pair<std::string, RegValue>> Registry::Values(Root root, std::string_view keyPath) const {
    std::lock_guard lock(state_->mutex);
    if (const RegKey* key = FindKey(state_->Load(FilePath(root), root).parse.tree, keyPath))
        return key->values;
    return {};
}

std::string Registry::Dump(Root root) const {
    std::lock_guard lock(state_->mutex);
    return FormatRegFile(state_->Load(FilePath(root), root).parse.tree, root);
}

std::vector<std::string> Registry::Problems(Root root) const {
    std::lock_guard lock(state_->mutex);
    return state_->Load(FilePath(root), root).parse.problems;
}

void Registry::SetWriteFault(std::optional<std::string> reason) {
    std::lock_guard lock(g_faultMutex);
    g_writeFault = std::move(reason);
}

namespace {

// Runs one read-modify-write of a root's file under the advisory lock. `change` edits the tree and
// returns false (with a reason) when there is nothing to do that the caller asked for.
RegStatus Change(Registry::State& state, const std::filesystem::path& folder,
                 const std::filesystem::path& file, Root root,
                 const std::function<RegStatus(RegKey&)>& change) {
    {
        std::lock_guard lock(g_faultMutex);
        if (g_writeFault) return RegStatus::Fail(*g_writeFault);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return RegStatus::Fail("cannot create the registry folder " + folder.string() + ": " + ec.message());

    std::filesystem::path lockPath = folder / ("." + std::string(RootFileStem(root)) + ".lock");
    Fd lockFd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lockFd.get() < 0)
        return RegStatus::Fail(Errno("cannot open the lock file " + lockPath.string(), errno));
    while (::flock(lockFd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return RegStatus::Fail(Errno("cannot lock " + lockPath.string(), errno));
    }

    std::lock_guard lock(state.mutex);
    auto& entry = state.Load(file, root);
    if (!entry.parse.problems.empty())
        return RegStatus::Fail("the registry file " + file.string() + " is damaged and was not changed (" +
                               entry.parse.problems.front() + ")");
    RegStatus st = change(entry.parse.tree);
    if (!st) return st;

    // From here on the cached tree differs from the file until the rename succeeds.
    auto fail = [&](RegStatus s) {
        state.cache.erase(file.string());
        return s;
    };
    std::string text = FormatRegFile(entry.parse.tree, root);
    std::filesystem::path temp =
        folder / ("." + std::string(RootFileStem(root)) + ".reg." + std::to_string(::getpid()) + ".tmp");
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return fail(RegStatus::Fail(Errno("cannot write " + temp.string(), errno)));
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(out.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::unlink(temp.c_str());
            return fail(RegStatus::Fail(Errno("cannot write " + temp.string(), err)));
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat st2 {};
    if (::fsync(out.get()) != 0 || ::fstat(out.get(), &st2) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(RegStatus::Fail(Errno("cannot write " + temp.string(), err)));
    }
    if (::close(out.release()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(RegStatus::Fail(Errno("cannot write " + temp.string(), err)));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(RegStatus::Fail(Errno("cannot replace " + file.string(), err)));
    }
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    entry.id = IdOf(st2);
    entry.exists = true;
    return {};
}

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
    if (parts.empty()) return RegStatus::Fail("a root key cannot be deleted");
    return Change(*state_, Folder(), FilePath(root), root, [&](RegKey& tree) {
        RegKey* key = &tree;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            key = key->Find(parts[i]);
            if (!key) return RegStatus::Fail("no key " + std::string(keyPath));
        }
        if (!key->RemoveSubkey(parts.back())) return RegStatus::Fail("no key " + std::string(keyPath));
        return RegStatus{};
    });
}

}  // namespace tavex::platform
