#include "platform/lns/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/env/file_env.h"
#include "platform/lns/lns_error.h"

namespace tavex::lns::detail {

std::filesystem::path StampFile(const std::filesystem::path& file) {
    return file.string() + "-checked";
}

std::filesystem::path StampLockFile(const std::filesystem::path& file) {
    const auto stamp = StampFile(file);
    return stamp.parent_path() / ("." + stamp.filename().string() + ".lock");
}

namespace {

std::atomic<std::int64_t> writeWaitMs{2000};
// Closing gives up on a checkpoint sooner than a write gives up on its turn.
constexpr std::chrono::milliseconds kCloseWait{200};

// Resets a cached statement however its use ends, so no read snapshot stays open.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

// Valid UTF-8 without NUL characters.
bool IsPlainText(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (c == 0 || length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

int Bind(sqlite3_stmt* stmt, int index, const DbValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) return sqlite3_bind_null(stmt, index);
    if (const auto* n = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(stmt, index, *n);
    const auto& s = std::get<std::string>(value);
    // Readable text stays text, so the file can be inspected and edited by hand; raw bytes that
    // are no valid text go in as blobs. Both read back as the same bytes.
    if (IsPlainText(s))
        return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return sqlite3_bind_blob(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

DbValue Column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
        default: {
            const void* data = sqlite3_column_blob(stmt, i);
            const int size = sqlite3_column_bytes(stmt, i);
            if (!data || size <= 0) return std::string();
            return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
        }
    }
}

// Device, inode, size and the given time of a file, as one text.
std::string StatText(const struct stat& st, const struct timespec& time) {
    std::ostringstream text;
    text << st.st_dev << ' ' << st.st_ino << ' ' << st.st_size << ' ' << time.tv_sec << ' ' << time.tv_nsec;
    return text.str();
}

// Which file the path names and whether it was written since: device, inode, size and change
// time. "" when it cannot be told.
std::string FileIdentity(const std::filesystem::path& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return "";
    return StatText(st, st.st_ctim);
}

// What identifies the file's content as last checked: device, inode, size and modification time of the
// file, with an empty log beside it. "" when it cannot be told.
std::string FileStamp(const std::filesystem::path& file) {
    struct stat log {};
    if (stat((file.string() + "-wal").c_str(), &log) == 0 && log.st_size > 0) return "";
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return "";
    return StatText(st, st.st_mtim);
}

std::string ReadStamp(const std::filesystem::path& file) {
    std::string text;
    if (!env::FileEnv::Default()->ReadFile(StampFile(file), 4096, text)) return "";
    return text.substr(0, text.find('\n'));
}

// A stamp that cannot be written only costs the next opening a full check.
void WriteStamp(const std::filesystem::path& file) {
    const auto stamp = FileStamp(file);
    if (stamp.empty()) return;
    env::FileEnv& env = *env::FileEnv::Default();
    env::IoStatus locked;
    const env::Fd lock = env.Lock(StampLockFile(file), locked);
    if (!lock) return;
    // Only the holder of the lock writes the stamp, so any temporary file found now is a killed
    // writer's.
    env.RemoveLeftoverTemporaries(StampFile(file));
    (void)env.ReplaceFile(StampFile(file), stamp + '\n');
}

}  // namespace

void Database::SetWriteWait(std::chrono::milliseconds wait) {
    writeWaitMs = wait.count();
}

std::chrono::milliseconds Database::WriteWait() {
    return std::chrono::milliseconds(writeWaitMs.load());
}

namespace {

// A file or folder without any write permission is read-only even for a user whom the system lets
// write it (the owner of an installation made read-only for everyone).
bool MayWrite(const std::filesystem::path& path) {
    std::error_code ec;
    const auto perms = std::filesystem::status(path, ec).permissions();
    if (ec) return false;
    const bool marked = (perms & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                  std::filesystem::perms::others_write)) == std::filesystem::perms::none;
    return !marked && access(path.c_str(), W_OK) == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A database in WAL mode needs its shared-memory file beside it even to be read; in a folder that
// cannot be written, where none is left, nobody else can be writing it either, and it is read as
// the file holds it.
bool ReadAsItIs(const std::filesystem::path& file) {
    std::error_code ec;
    if (MayWrite(FolderOf(file)) || std::filesystem::exists(file.string() + "-shm", ec)) return false;
    // The header's read and write versions are 2 in WAL mode.
    char header[20] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

// "file:" form of a path for SQLite, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0F];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

bool DiskFull(sqlite3* db) {
    return db && ((sqlite3_extended_errcode(db) & 0xFF) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC);
}

}  // namespace

Database::Database(const std::filesystem::path& file, Mode mode) : file_(file) {
    Open(mode);
}

void Database::Open(Mode mode) {
    // A connection is only ever used by the thread that opened it; locking each column read costs a
    // tenth of a device load.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(file_, ec);
    if (mode != Mode::CreateOrOpen && !exists)
        ThrowLns(err::kDatabase, "The database " + file_.string() + " does not exist");
    std::string name = file_.string();
    immutable_ = false;
    if (!exists) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        // Writing needs the folder too, for the log and lock files beside the database.
        readOnly_ = mode == Mode::ReadOnly || !MayWrite(file_) || !MayWrite(FolderOf(file_));
        flags |= readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (readOnly_ && ReadAsItIs(file_)) {
            // Taken before the file is opened, so a change made meanwhile is noticed at the next look.
            identity_ = FileIdentity(file_);
            immutable_ = true;
            name = FileUri(file_) + "?immutable=1";
            flags |= SQLITE_OPEN_URI;
        }
    }
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (DiskFull(db_)) message = "the disk is full (" + message + ")";
        sqlite3_close(db_);
        db_ = nullptr;
        ThrowLns(err::kDatabase, "Cannot open the database " + file_.string() + ": " + message);
    }
    sqlite3_busy_handler(db_, &Database::OnBusy, this);
}

void Database::FinalizeStatements() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
}

void Database::CloseConnection() {
    FinalizeStatements();
    sqlite3_close(db_);
    db_ = nullptr;
}

Database::~Database() {
    FinalizeStatements();
    if (db_ && !readOnly_ && !sqlite3_db_readonly(db_, "main")) {
        // Leave the log empty, so the database file alone holds every change.
        closing_ = true;
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    CloseConnection();
    if (waitFd_ >= 0) close(waitFd_);
    // What this connection wrote went through SQLite: the file is as sound as it was found.
    if (checked_ && !readOnly_) WriteStamp(file_);
}

bool Database::FileChanged() const {
    if (!db_) return immutable_;
    return immutable_ && FileIdentity(file_) != identity_;
}

void Database::Reopen(const std::function<void(Database&)>& check) {
    CloseConnection();
    try {
        Open(Mode::ReadOnly);
        if (checked_) {
            checked_ = false;
            QuickCheck();
        }
        if (check) check(*this);
    } catch (...) {
        CloseConnection();
        immutable_ = true;  // looked at again at the next check
        throw;
    }
}

void Database::Fail(const std::string& what) const {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    std::string message = db_ ? sqlite3_errmsg(db_) : "no connection";
    if (DiskFull(db_))
        message = "the disk is full (" + message + ")";
    else if ((code & 0xFF) == SQLITE_BUSY)
        message = "another program is writing it; gave up after " + std::to_string(WriteWait().count()) +
                  " ms (" + message + ")";
    ThrowLns(err::kDatabase, "The database " + file_.string() + ": " + what + ": " + message);
}

void Database::PrepareForWriting() {
    if (readOnly_) return;
    // WAL with full sync: each commit is on disk before the call returns.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
}

bool Database::HasTable(std::string_view name) {
    return !Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(name)})
                .empty();
}

void Database::QuickCheck() {
    // The whole file is read only when it changed since it was last found sound: by another tool,
    // or by a program that did not close it.
    const auto stamp = FileStamp(file_);
    if (!stamp.empty() && stamp == ReadStamp(file_)) {
        checked_ = true;
        return;
    }
    std::vector<std::vector<DbValue>> rows;
    try {
        rows = Query("PRAGMA quick_check(1)");
    } catch (const LnsError& e) {
        ThrowLns(err::kDatabase, "The database " + file_.string() + " is damaged: " + e.Description());
    }
    const std::string verdict = rows.empty() || rows.front().empty() ? "" : AsText(rows.front().front());
    if (verdict != "ok")
        ThrowLns(err::kDatabase, "The database " + file_.string() + " is damaged: " + verdict);
    checked_ = true;
    if (!readOnly_) WriteStamp(file_);
}

std::int64_t Database::DataVersion() {
    sqlite3_stmt* stmt = Prepared("PRAGMA data_version");
    StatementUse use(stmt);
    if (sqlite3_step(stmt) != SQLITE_ROW) Fail("data version");
    return sqlite3_column_int64(stmt, 0);
}

sqlite3_stmt* Database::Prepared(std::string_view sql) {
    auto it = statements_.find(std::string(sql));
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail("prepare");
    }
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

void Database::Exec(std::string_view sql) {
    Query(sql);
}

std::vector<std::vector<DbValue>> Database::Query(std::string_view sql, const std::vector<DbValue>& args) {
    sqlite3_stmt* stmt = Prepared(sql);
    StatementUse use(stmt);
    // A write outside a transaction is a transaction of its own.
    if (!inTransaction_ && !sqlite3_stmt_readonly(stmt)) CheckNotMoved();
    for (std::size_t i = 0; i < args.size(); ++i)
        if (Bind(stmt, static_cast<int>(i + 1), args[i]) != SQLITE_OK) Fail("bind");
    std::vector<std::vector<DbValue>> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(sqlite3_stmt_readonly(stmt) ? "read" : "write");
        std::vector<DbValue> row;
        const int columns = sqlite3_column_count(stmt);
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(Column(stmt, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool Database::Row::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Database::Row::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view Database::Row::Text(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

void Database::ForEachRow(std::string_view sql, const std::vector<DbValue>& args,
                          const std::function<void(const Row&)>& fn) {
    sqlite3_stmt* stmt = Prepared(sql);
    StatementUse use(stmt);
    if (!sqlite3_stmt_readonly(stmt))
        ThrowLns(err::kDatabase, "The database " + file_.string() + ": a write cannot be read row by row");
    for (std::size_t i = 0; i < args.size(); ++i)
        if (Bind(stmt, static_cast<int>(i + 1), args[i]) != SQLITE_OK) Fail("bind");
    const Row row(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("read");
        fn(row);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

void Database::CheckNotMoved() {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        ThrowLns(err::kDatabase, "The database " + file_.string() +
                                     " was moved or removed while it was open; nothing was written");
}

int Database::OnBusy(void* self, int count) {
    auto& database = *static_cast<Database*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        database.busySince_ = now;
        database.MarkWaiting(true);
    }
    const auto bound = database.closing_ ? kCloseWait : WriteWait();
    if (now - database.busySince_ >= bound) return 0;
    // Short, uneven naps: the other writer's next transaction seldom starts at the same moment.
    thread_local std::minstd_rand random{std::random_device{}()};
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 600));
    return 1;
}

// Waiting writers hold a shared lock on the lock file; a writer that finished a transaction and
// sees one pauses briefly, so two programs that write in a loop take turns instead of one starving.
void Database::MarkWaiting(bool waiting) {
    if (waiting == waiting_) return;
    if (waitFd_ == -1) {
        waitFd_ = open((file_.string() + "-wait").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (waitFd_ < 0) waitFd_ = -2;
    }
    if (waitFd_ < 0) return;
    struct flock lock {};
    lock.l_type = waiting ? F_RDLCK : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    if (fcntl(waitFd_, F_SETLK, &lock) == 0) waiting_ = waiting;
}

void Database::YieldToWaitingWriter() {
    if (waitFd_ == -1) {
        waitFd_ = open((file_.string() + "-wait").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (waitFd_ < 0) waitFd_ = -2;
    }
    if (waitFd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    if (fcntl(waitFd_, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void Database::Begin() {
    CheckNotMoved();
    try {
        Exec("BEGIN IMMEDIATE");
    } catch (...) {
        MarkWaiting(false);
        throw;
    }
    MarkWaiting(false);
}

void Database::Transaction(const std::function<void()>& fn) {
    if (inTransaction_) {
        fn();
        return;
    }
    Begin();
    inTransaction_ = true;
    try {
        fn();
        Exec("COMMIT");
        inTransaction_ = false;
    } catch (...) {
        inTransaction_ = false;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (onRollback) onRollback();
        throw;
    }
    if (onCommit) onCommit();
    YieldToWaitingWriter();
}

std::string AsText(const DbValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return {};
}

std::int64_t AsInt(const DbValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace tavex::lns::detail
