#include "platform/lns/database.h"

#include <sqlite3.h>

#include "platform/lns/lns_error.h"

namespace tavex::lns::detail {
namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    ThrowLns(err::kDatabase, what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            Fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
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

void Bind(sqlite3* db, sqlite3_stmt* stmt, int index, const DbValue& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (const auto* n = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt, index, *n);
    } else {
        const auto& s = std::get<std::string>(value);
        // Readable text stays text, so the file can be inspected and edited by hand; raw bytes that
        // are no valid text go in as blobs. Both read back as the same bytes.
        if (IsPlainText(s))
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_blob(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(db, "bind");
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

}  // namespace

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        ThrowLns(err::kDatabase, "Cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        // WAL with full sync: each commit is on disk before the call returns.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
    Query(sql);
}

std::vector<std::vector<DbValue>> Database::Query(std::string_view sql, const std::vector<DbValue>& args) {
    Statement stmt(db_, sql);
    for (std::size_t i = 0; i < args.size(); ++i) Bind(db_, stmt.get(), static_cast<int>(i + 1), args[i]);
    std::vector<std::vector<DbValue>> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(db_, "step");
        std::vector<DbValue> row;
        const int columns = sqlite3_column_count(stmt.get());
        for (int c = 0; c < columns; ++c) row.push_back(Column(stmt.get(), c));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t Database::DataVersion() {
    const auto rows = Query("PRAGMA data_version");
    return rows.empty() ? 0 : AsInt(rows.front().front());
}

void Database::Transaction(const std::function<void()>& fn) {
    if (inTransaction_) {
        fn();
        return;
    }
    Exec("BEGIN IMMEDIATE");
    inTransaction_ = true;
    try {
        fn();
        Exec("COMMIT");
        inTransaction_ = false;
    } catch (...) {
        inTransaction_ = false;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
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
