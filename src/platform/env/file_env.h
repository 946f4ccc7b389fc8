#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env/fd.h"
#include "platform/env/io_status.h"

namespace tavex::env {

// The calls of the file layer that a fault can meet.
enum class FileOp { Open, Stat, Read, Write, Sync, Rename, Remove, MakeFolder, Lock };

// A fault: the nth call (counted from 1 after AddFault) of `op`, or of any call when op is unset,
// fails with `error`; with `persist` every later call of that kind fails too.
struct FileFault {
    std::optional<FileOp> op;
    int nth = 1;
    int error = EIO;
    bool persist = false;
};

// The platform's file layer: every file the stand-ins write or read goes through one of these. It
// retries calls that a signal interrupted, owns its descriptors through Fd, and replaces files
// atomically. Each instance carries its own faults, so a test can fail the k-th call of one
// registry or catalogue without touching any other.
class FileEnv {
  public:
    // The process's own layer, without faults unless a test adds them. It lives to the end of the
    // process, so statics destroyed at exit may still use it.
    static std::shared_ptr<FileEnv> Default();

    // ---- single calls; each is counted and may meet a fault
    Fd Open(const std::filesystem::path& path, int flags, mode_t mode, IoStatus& status);
    IoStatus Stat(int fd, struct stat& st);
    // Reads up to n bytes; got 0 at the end of the input.
    IoStatus ReadSome(int fd, void* buffer, std::size_t n, std::size_t& got);
    // Writes all of data; on a socket without raising SIGPIPE.
    IoStatus WriteAll(int fd, std::string_view data);
    IoStatus Sync(int fd);
    IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    IoStatus Remove(const std::filesystem::path& path);
    IoStatus MakeFolders(const std::filesystem::path& folder);
    // Creates (when missing) and locks the lock file exclusively; the lock holds while the returned
    // descriptor is open.
    Fd Lock(const std::filesystem::path& lockFile, IoStatus& status);

    // ---- whole files
    // Reads `size` bytes from the start of an open file (fewer when it ends first).
    IoStatus ReadAll(int fd, std::size_t size, std::string& text);
    // Reads a plain file of at most maxSize bytes. Anything else (a FIFO, a device, a folder) is
    // refused at once, without waiting for a writer. A missing file gives ENOENT. `st` gets the
    // file's status when given.
    IoStatus ReadFile(const std::filesystem::path& path, std::size_t maxSize, std::string& text,
                      struct stat* st = nullptr);
    // Replaces the file with text: a new temporary file beside it (created exclusively, never
    // through a symbolic link), written and synced, renamed over the file, then the folder synced.
    // On failure the file is as before and the temporary file gone. The rename is the moment of
    // change: a folder that cannot be synced afterwards (some file systems refuse it) does not undo
    // it. `written` gets the new file's status when given.
    IoStatus ReplaceFile(const std::filesystem::path& path, std::string_view text,
                         struct stat* written = nullptr);
    // Adds text at the end of the file, creating it when missing. A write that fails part way is
    // taken back, so the file holds whole appends only; anything but a plain file is refused.
    IoStatus AppendFile(const std::filesystem::path& path, std::string_view text);
    // Removes temporary files of ReplaceFile(path) that a killed writer left behind. Only call it
    // while holding the lock under which the file is written.
    void RemoveLeftoverTemporaries(const std::filesystem::path& path);
    // The name pattern of those files: "." + file name + "." + digits + ".tmp".
    static bool IsTemporaryOf(const std::string& fileName, const std::string& candidate);

    // ---- faults
    void AddFault(const FileFault& fault);
    void ClearFaults();
    // Calls made since the layer was made or ClearFaults ran.
    int Calls() const;
    // Faults met since then.
    int FaultsMet() const;

  private:
    // Counts the call; an error number when a fault meets it.
    int Enter(FileOp op);

    struct ActiveFault {
        FileFault fault;
        int seen = 0;
        bool fired = false;
    };
    mutable std::mutex mutex_;
    std::vector<ActiveFault> faults_;
    int calls_ = 0;
    int met_ = 0;
};

}  // namespace tavex::env
