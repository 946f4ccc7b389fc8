/*
 * Wraps SQLite's default file system so that tests can switch a full disk on and off. The
 * constructor copies the system's table and replaces its open and last-error calls; Open() then
 * gives each file a method table that forwards to the system's file stored behind it. The wrapped
 * calls look at the flag each time they run, so SetFull() also affects files that are already
 * open. SQLite's callbacks are plain functions without an object, so they find the flag and the
 * system's table through the static Instance().
 */
#pragma once
// A SQLite file system over the system's own that acts as a full disk while Full() is set: every
// write fails with SQLITE_FULL and every growth of a shared-memory file with SQLITE_IOERR_SHMSIZE,
// both with ENOSPC as the system's error, as they do when the disk has no room left.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace tavex::lns::test {

// Instance() holds one pointer, so only one object may exist at a time. Connections opened through
// it keep using vfs_ and must be closed before it is destroyed.
class FullDiskVfs {
  public:
    // Installs itself as SQLite's default file system; the destructor puts the previous one back.
    FullDiskVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the system's functions and its pAppData, so the calls not replaced below
        // go on working as the system's own.
        vfs_ = *base_;
        vfs_.zName = "tavex-full-disk";
        // SQLite allocates this many bytes for a file before it calls xOpen, so there must be room
        // for both parts. With a File of 16 bytes and a system file of 120, it is 136.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        // This is the link in SQLite's list of file systems; the copied value belongs to the
        // system's entry.
        vfs_.pNext = nullptr;
        vfs_.xOpen = &Open;
        vfs_.xGetLastError = &LastError;
        // Set before registering, because Open() and LastError() use it without a null check.
        Instance() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        // Registering the system's entry again moves it back to the default place, before this one
        // leaves the list.
        sqlite3_vfs_register(base_, 1);
        sqlite3_vfs_unregister(&vfs_);
        Instance() = nullptr;
    }
    // SQLite and Instance() hold the address of this object, which a copy would not share.
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full) { full_ = full; }

  private:
    // SQLite sees only a pointer to the base, which must therefore stay the first member for the
    // casts to File to work.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the system's file, right behind this one
    };

    static FullDiskVfs*& Instance() {
        static FullDiskVfs* instance = nullptr;
        return instance;
    }
    static bool Full() { return Instance() && Instance()->full_; }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int LastError(sqlite3_vfs* vfs, int n, char* text) {
        if (Full()) return ENOSPC;
        return Instance()->base_->xGetLastError(Instance()->base_, n, text);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // One File further on is the first byte behind the wrapper, the space that szOsFile added.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = Instance()->base_->xOpen(Instance()->base_, name, file->real, flags, outFlags);
        // SQLite calls xClose only where pMethods is set, so a null here keeps it from closing a
        // file that did not open.
        file->base.pMethods =
            rc == SQLITE_OK && file->real->pMethods ? Methods(file->real->pMethods) : nullptr;
        return rc;
    }

    // One table of wrapped methods per table of the system's.
    static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
        // Open files keep pointers into this map. Adding to a std::map does not move its entries,
        // so those pointers stay valid.
        static std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables;
        auto [it, added] = tables.try_emplace(real);
        if (!added) return &it->second;
        sqlite3_io_methods& m = it->second;
        m = *real;
        m.xClose = [](sqlite3_file* f) {
            const int rc = Real(f)->pMethods->xClose(Real(f));
            f->pMethods = nullptr;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (Full()) {
                errno = ENOSPC;
                return SQLITE_FULL;
            }
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        // Reads, syncs, locks and truncation are forwarded even while the disk is full, as they
        // ask for no new room.
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // A version 1 table has no shared-memory methods, so wrappers for them would have nothing
        // to forward to.
        if (real->iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
                // With extend at 0 SQLite asks only for a region that exists already, which works
                // on a full disk too.
                if (Full() && extend) {
                    errno = ENOSPC;
                    return SQLITE_IOERR_SHMSIZE;
                }
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), o, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
        }
        // The memory-mapping calls came with version 3 of the table, so the same care applies.
        if (real->iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            };
        }
        return &m;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    bool full_ = false;
};

}  // namespace tavex::lns::test
