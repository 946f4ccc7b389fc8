/*
 * Wraps the system's file calls so that a planned fault can take the place of a real one. Each
 * single-call method first passes Enter, which counts the call and may return an error number
 * before the system is asked. The whole-file methods are built from these, so one ReplaceFile can
 * meet a fault at its open, write, sync, stat or rename. Their clean-up calls unlink and ftruncate
 * directly, so a planned fault cannot stop it. The mutex guards the fault list and counters only;
 * writers of one file exclude each other through Lock.
 */
#include "platform/env/file_env.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace tavex::env {

namespace {

namespace fs = std::filesystem;

// A folder's own descriptor, for syncing the rename into it.
fs::path FolderOf(const fs::path& path) {
    // A bare file name has an empty parent path, which cannot be opened; "." stands for it.
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// For "reg.txt" and 4321007 this gives ".reg.txt.4321007.tmp". IsTemporaryOf recognises this
// pattern, so the two must change together.
std::string TemporaryName(const fs::path& path, unsigned long long n) {
    return "." + path.filename().string() + "." + std::to_string(n) + ".tmp";
}

}  // namespace

std::shared_ptr<FileEnv> FileEnv::Default() {
    // Never destroyed: objects that are themselves statics (a network held open to the end, say)
    // still write through it while the process's statics are torn down.
    static const auto* const env = new std::shared_ptr<FileEnv>(std::make_shared<FileEnv>());
    return *env;
}

int FileEnv::Enter(FileOp op) {
    std::lock_guard lock(mutex_);
    ++calls_;
    for (ActiveFault& f : faults_) {
        if (f.fault.op && *f.fault.op != op) continue;
        ++f.seen;
        // With nth 2 and no persist, the second matching call fails and the first and third pass.
        // The first fault that fires ends the search, so faults added after it do not count this
        // call.
        if (f.seen == f.fault.nth || (f.fault.persist && f.seen > f.fault.nth)) {
            f.fired = true;
            ++met_;
            return f.fault.error;
        }
    }
    return 0;
}

void FileEnv::AddFault(const FileFault& fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(ActiveFault{fault});
}

void FileEnv::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    calls_ = 0;
    met_ = 0;
}

int FileEnv::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int FileEnv::FaultsMet() const {
    std::lock_guard lock(mutex_);
    return met_;
}

Fd FileEnv::Open(const fs::path& path, int flags, mode_t mode, IoStatus& status) {
    // Cleared first, so a status reused from an earlier call cannot carry its error into a
    // successful open.
    status = {};
    if (int err = Enter(FileOp::Open)) {
        status = IoStatus::Fail(err, "cannot open " + path.string());
        return Fd();
    }
    while (true) {
        int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd >= 0) return Fd(fd);
        if (errno == EINTR) continue;
        status = IoStatus::Fail(errno, "cannot open " + path.string());
        return Fd();
    }
}

IoStatus FileEnv::Stat(int fd, struct stat& st) {
    if (int err = Enter(FileOp::Stat)) return IoStatus::Fail(err, "cannot look at a file");
    if (::fstat(fd, &st) != 0) return IoStatus::Fail(errno, "cannot look at a file");
    return {};
}

// A short read is a success, so a caller that needs a fixed amount must loop as ReadAll does.
IoStatus FileEnv::ReadSome(int fd, void* buffer, std::size_t n, std::size_t& got) {
    got = 0;
    if (int err = Enter(FileOp::Read)) return IoStatus::Fail(err, "cannot read");
    while (true) {
        ssize_t r = ::read(fd, buffer, n);
        if (r >= 0) {
            got = static_cast<std::size_t>(r);
            return {};
        }
        if (errno == EINTR) continue;
        return IoStatus::Fail(errno, "cannot read");
    }
}

IoStatus FileEnv::WriteAll(int fd, std::string_view data) {
    if (int err = Enter(FileOp::Write)) return IoStatus::Fail(err, "cannot write");
    // Tries send first because the flag that suppresses SIGPIPE exists only there. ENOTSOCK means
    // nothing was sent, so the loop switches to write at the same position and stays with it.
    bool socket = true;
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = socket ? ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL)
                           : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == ENOTSOCK && socket) {
            socket = false;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IoStatus::Fail(errno, "cannot write");
        // A call that accepts nothing would repeat forever, so it counts as an I/O error.
        if (n == 0) return IoStatus::Fail(EIO, "cannot write");
        done += static_cast<std::size_t>(n);
    }
    return {};
}

IoStatus FileEnv::Sync(int fd) {
    if (int err = Enter(FileOp::Sync)) return IoStatus::Fail(err, "cannot sync");
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return IoStatus::Fail(errno, "cannot sync");
    }
    return {};
}

IoStatus FileEnv::Rename(const fs::path& from, const fs::path& to) {
    if (int err = Enter(FileOp::Rename)) return IoStatus::Fail(err, "cannot replace " + to.string());
    if (::rename(from.c_str(), to.c_str()) != 0)
        return IoStatus::Fail(errno, "cannot replace " + to.string());
    return {};
}

IoStatus FileEnv::Remove(const fs::path& path) {
    if (int err = Enter(FileOp::Remove)) return IoStatus::Fail(err, "cannot remove " + path.string());
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return IoStatus::Fail(errno, "cannot remove " + path.string());
    return {};
}

IoStatus FileEnv::MakeFolders(const fs::path& folder) {
    if (int err = Enter(FileOp::MakeFolder))
        return IoStatus::Fail(err, "cannot create the folder " + folder.string());
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return IoStatus::Fail(ec.value(), "cannot create the folder " + folder.string());
    return {};
}

Fd FileEnv::Lock(const fs::path& lockFile, IoStatus& status) {
    // O_NONBLOCK keeps the open from waiting on a special file and O_NOFOLLOW refuses a symbolic
    // link as the last part of the path. Neither affects flock, which still waits for the current
    // holder.
    Fd fd = Open(lockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644, status);
    if (!fd) return fd;
    struct stat st {};
    if ((status = Stat(fd.Get(), st)); !status) return Fd();
    if (!S_ISREG(st.st_mode)) {
        status = IoStatus::Fail(EINVAL, lockFile.string() + " is not a plain file");
        return Fd();
    }
    if (int err = Enter(FileOp::Lock)) {
        status = IoStatus::Fail(err, "cannot lock " + lockFile.string());
        return Fd();
    }
    // The lock belongs to this open of the file, so it also excludes other Lock calls in the same
    // process; a thread that already holds it would wait for itself.
    while (::flock(fd.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            status = IoStatus::Fail(errno, "cannot lock " + lockFile.string());
            return Fd();
        }
    }
    return fd;
}

IoStatus FileEnv::ReadAll(int fd, std::size_t size, std::string& text) {
    text.resize(size);
    std::size_t done = 0;
    while (done < size) {
        std::size_t got = 0;
        // A failed read clears the text, so the caller gets no partial content with an error.
        if (IoStatus status = ReadSome(fd, text.data() + done, size - done, got); !status) {
            text.clear();
            return status;
        }
        if (got == 0) break;  // it became shorter while being read
        done += got;
    }
    text.resize(done);
    return {};
}

IoStatus FileEnv::ReadFile(const fs::path& path, std::size_t maxSize, std::string& text, struct stat* stOut) {
    text.clear();
    IoStatus status;
    // Opened without waiting, so a FIFO put in the file's place cannot hold the reader.
    Fd fd = Open(path, O_RDONLY | O_NONBLOCK, 0, status);
    if (!fd) return status;
    struct stat st {};
    // Type and size come from the open descriptor, not the path, so they describe the very file
    // that is read even if the path is replaced meanwhile. Growth after this point is not read.
    if ((status = Stat(fd.Get(), st)); !status) {
        status.what = "cannot read " + path.string();
        return status;
    }
    if (!S_ISREG(st.st_mode)) return IoStatus::Fail(EINVAL, path.string() + " is not a plain file");
    if (static_cast<unsigned long long>(st.st_size) > maxSize)
        return IoStatus::Fail(EFBIG, path.string() + " is too large");
    if ((status = ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), text)); !status) {
        status.what = "cannot read " + path.string();
        return status;
    }
    if (stOut) *stOut = st;
    return {};
}

IoStatus FileEnv::ReplaceFile(const fs::path& path, std::string_view text, struct stat* written) {
    static std::atomic<unsigned long long> counter{0};
    const fs::path folder = FolderOf(path);
    IoStatus status;
    fs::path temp;
    Fd out;
    // A name taken by a file of another writer is skipped, never reused.
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
        // Process 4321 with the counter at 7 gives 4321007, so processes with different ids draw
        // from separate ranges. The temporary file sits in the target's folder because a rename
        // cannot cross file systems.
        temp = folder /
               TemporaryName(path, static_cast<unsigned long long>(::getpid()) * 1000 + counter++ % 1000);
        out = Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644, status);
        // Only a taken name is worth another try; a different error would meet the next name too.
        // After 16 taken names the last EEXIST is returned.
        if (!out && status.error != EEXIST) return status;
    }
    if (!out) return status;
    auto fail = [&](IoStatus why) {
        out.Reset();
        ::unlink(temp.c_str());
        return why;
    };
    if ((status = WriteAll(out.Get(), text)); !status)
        return fail(IoStatus::Fail(status.error, "cannot write " + temp.string()));
    // The content must be on disk before the rename; otherwise a crash could leave the final name
    // on an empty or partial file.
    if ((status = Sync(out.Get())); !status)
        return fail(IoStatus::Fail(status.error, "cannot write " + temp.string()));
    struct stat st {};
    // Taken from the descriptor before the rename, so `written` describes this text even if
    // another writer replaces the path right after.
    if ((status = Stat(out.Get(), st)); !status)
        return fail(IoStatus::Fail(status.error, "cannot write " + temp.string()));
    // Closing can report a late write error, so it comes before the rename, while the old file is
    // still in place.
    if (!out.Close()) return fail(IoStatus::Fail(errno, "cannot write " + temp.string()));
    if ((status = Rename(temp, path)); !status) return fail(status);
    IoStatus ignored;
    // Syncing the folder makes the new name itself survive a crash.
    if (Fd dir = Open(folder, O_RDONLY | O_DIRECTORY, 0, ignored)) Sync(dir.Get());
    if (written) *written = st;
    return {};
}

IoStatus FileEnv::AppendFile(const fs::path& path, std::string_view text) {
    IoStatus status;
    // Opened without waiting, so a FIFO in the file's place cannot hold the writer.
    Fd fd = Open(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK, 0644, status);
    if (!fd) return status;
    struct stat st {};
    if ((status = Stat(fd.Get(), st)); !status)
        return IoStatus::Fail(status.error, "cannot write " + path.string());
    if (!S_ISREG(st.st_mode)) return IoStatus::Fail(EINVAL, path.string() + " is not a plain file");
    if ((status = WriteAll(fd.Get(), text)); !status) {
        // Cuts the file back to its size before the write: with 100 bytes and a write that failed
        // after 30 more, it returns to 100. This relies on no other writer appending in between.
        while (::ftruncate(fd.Get(), st.st_size) != 0 && errno == EINTR) {
        }
        return IoStatus::Fail(status.error, "cannot write " + path.string());
    }
    if (!fd.Close()) return IoStatus::Fail(errno, "cannot write " + path.string());
    return {};
}

bool FileEnv::IsTemporaryOf(const std::string& fileName, const std::string& candidate) {
    const std::string prefix = "." + fileName + ".";
    const std::string suffix = ".tmp";
    // Demands at least one character between prefix and suffix, so they cannot overlap. For "a",
    // ".a..tmp" is refused and ".a.12.tmp" goes on to the digit test, which also keeps out
    // ".a.b.5.tmp", a temporary of "a.b".
    if (candidate.size() <= prefix.size() + suffix.size()) return false;
    if (candidate.compare(0, prefix.size(), prefix) != 0) return false;
    if (candidate.compare(candidate.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (std::size_t i = prefix.size(); i < candidate.size() - suffix.size(); ++i)
        if (candidate[i] < '0' || candidate[i] > '9') return false;
    return true;
}

void FileEnv::RemoveLeftoverTemporaries(const fs::path& path) {
    const std::string name = path.filename().string();
    std::error_code ec;
    // Names are collected first so that the folder does not change while it is being walked. An
    // unreadable folder ends the walk quietly, and a file that cannot be removed does not stop the
    // others.
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec))
        if (IsTemporaryOf(name, it->path().filename().string())) stale.push_back(it->path());
    for (const fs::path& p : stale) Remove(p);
}

}  // namespace tavex::env
