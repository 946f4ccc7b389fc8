#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tavex::lns::detail {

// A bound value or a column read back.
using DbValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// One SQLite connection. Written databases run in WAL mode with full sync, so a committed change
// survives a killed process. Every failure throws LnsError (err::kDatabase) whose text names the file
// (and says so when the disk is full).
class Database {
  public:
    enum class Mode {
        CreateOrOpen,  // the file is made when missing, else opened as Existing
        Existing,      // the file must exist; opened for writing when the file and its folder allow it
        ReadOnly,      // never written
    };

    Database(const std::filesystem::path& file, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool ReadOnly() const { return readOnly_; }

    // A read-only database that nobody else held open is read as the file holds it (immutable),
    // which sees no change another program makes. Whether the file is no longer the one opened
    // then: another inode, size or change time (always true for a connection that could not be
    // opened again). False for every other connection, which sees changes itself.
    bool FileChanged() const;
    // Opens the file again, read-only, as it is now: the check of its content is made again when it
    // was made before, then `check`. Afterwards every row must be read anew. A failure leaves the
    // connection closed (every use fails naming the file) and passes on.
    void Reopen(const std::function<void(Database&)>& check);

    // Switches a writable database to WAL with full sync (a write of the file header).
    void PrepareForWriting();
    bool HasTable(std::string_view name);
    // Throws naming the file when SQLite's quick check finds damage. A file found sound before and
    // unchanged since (its stamp beside it tells) is not read again.
    void QuickCheck();
    // Changes whenever another connection committed since the last call.
    std::int64_t DataVersion();

    void Exec(std::string_view sql);
    // Runs one statement with the values bound in order; returns the rows (blobs and texts as
    // strings, integers as int64, NULL as nullptr).
    std::vector<std::vector<DbValue>> Query(std::string_view sql, const std::vector<DbValue>& args = {});
    // A row of a read statement while it is stepped; its texts are valid until the next row.
    class Row {
      public:
        explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
        bool IsNull(int column) const;
        std::int64_t Int(int column) const;
        // Text or blob bytes as they are; "" for NULL.
        std::string_view Text(int column) const;

      private:
        sqlite3_stmt* stmt_;
    };
    // Runs one read statement and hands each row to fn without copying it first (for reads of many rows).
    void ForEachRow(std::string_view sql, const std::vector<DbValue>& args,
                    const std::function<void(const Row&)>& fn);
    std::int64_t LastInsertId() const;

    // Runs fn inside one write transaction; a throw rolls it back and passes on. Nested calls join
    // the outer transaction.
    void Transaction(const std::function<void()>& fn);
    bool InTransaction() const { return inTransaction_; }
    // Called after the outermost transaction rolled back.
    std::function<void()> onRollback;
    std::function<void()> onCommit;

    // How long a write waits for another program's write before it fails.
    static void SetWriteWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds WriteWait();

  private:
    void Open(Mode mode);
    void FinalizeStatements();
    void CloseConnection();
    [[noreturn]] void Fail(const std::string& what) const;
    sqlite3_stmt* Prepared(std::string_view sql);
    void CheckNotMoved();
    void Begin();
    static int OnBusy(void* self, int count);
    void MarkWaiting(bool waiting);
    void YieldToWaitingWriter();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool immutable_ = false;
    std::string identity_;  // of the file an immutable connection opened
    bool inTransaction_ = false;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::chrono::steady_clock::time_point busySince_;
    int waitFd_ = -1;  // lock file through which waiting writers ask for their turn
    bool waiting_ = false;
    bool closing_ = false;
    bool checked_ = false;
};

// The stamp beside a database that says when its content was last found sound, and the lock its
// writers take.
std::filesystem::path StampFile(const std::filesystem::path& file);
std::filesystem::path StampLockFile(const std::filesystem::path& file);

std::string AsText(const DbValue& v);
std::int64_t AsInt(const DbValue& v);

}  // namespace tavex::lns::detail
