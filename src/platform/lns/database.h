#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tavex::lns::detail {

// A bound value or a column read back.
using DbValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// One SQLite connection in WAL mode with full sync, so a committed change survives a killed
// process. Every failure throws LnsError (err::kDatabase).
class Database {
  public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    // Runs one statement with the values bound in order; returns the rows (blobs and texts as
    // strings, integers as int64, NULL as nullptr).
    std::vector<std::vector<DbValue>> Query(std::string_view sql, const std::vector<DbValue>& args = {});
    std::int64_t LastInsertId() const;
    // Changes whenever another connection commits to the file; this connection's own commits leave it.
    std::int64_t DataVersion();

    // Runs fn inside one transaction; a throw rolls it back and passes on.
    void Transaction(const std::function<void()>& fn);

  private:
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

std::string AsText(const DbValue& v);
std::int64_t AsInt(const DbValue& v);

}  // namespace tavex::lns::detail
