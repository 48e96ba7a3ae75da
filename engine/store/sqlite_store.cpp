// Durability: the store runs SQLite with a rollback journal (journal_mode=DELETE) and
// synchronous=FULL, and every write is its own autocommit transaction. Before a write
// returns, SQLite has fsynced the journal holding the old page images and then the
// database file itself, and removed the journal; a process killed at any moment or a
// power cut leaves either the old or the new value, never a torn page, and nothing that
// returned is lost. Between writes the store is one plain file (no -wal/-shm side files
// as with write-ahead logging), so it can be copied, inspected with the sqlite3 shell or
// moved aside whole. Writes are rare (a setting, a win, a purchase), so the two fsyncs
// per write cost nothing the player notices.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;
const char* const kSideFiles[] = {"-journal", "-wal", "-shm"};

// Resets a statement and clears its bindings when the scope ends.
struct StatementScope {
  explicit StatementScope(sqlite3_stmt* s) : stmt(s) {}
  ~StatementScope() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;
  sqlite3_stmt* stmt;
};

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32] = {};
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
  return buf;
}

bool AnyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(base, ec)) return true;
  for (const char* side : kSideFiles)
    if (fs::exists(base + side, ec)) return true;
  return false;
}

// Renames the file (and any journal beside it, which belongs to it) to a name no earlier
// copy holds. Answers the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::string base = path + ".corrupt-" + UtcStamp();
  std::string aside = base;
  for (int n = 1; AnyExists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  for (const char* side : kSideFiles) {
    if (!fs::exists(path + side, ec)) continue;
    fs::rename(path + side, aside + side, ec);
  }
  return aside;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows at open

  std::string problem;
  OpenResult result = TryOpen(problem);
  if (result == OpenResult::Ok) return;
  Close();
  if (result == OpenResult::Unavailable) {
    Log::Alert("prefs: cannot open " + path_ + " (" + problem +
               "); keeping the values in memory for this run");
    return;
  }

  std::string moveError;
  std::string aside = MoveAside(path_, moveError);
  if (aside.empty()) {
    Log::Alert("prefs: " + path_ + " " + problem + " and cannot be moved aside (" + moveError +
               "); keeping the values in memory for this run");
    return;
  }
  Log::Alert("prefs: " + path_ + " " + problem + "; kept it as " + aside +
             " and started a fresh store");
  result = TryOpen(problem);
  if (result == OpenResult::Ok) return;
  Close();
  Log::Alert("prefs: cannot create a fresh store at " + path_ + " (" + problem +
             "); keeping the values in memory for this run");
}

SqliteStore::~SqliteStore() { Close(); }

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& problem) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    problem = "the file is read-only";
    return OpenResult::Unavailable;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Runs one statement and hands each result row's first column to `row`.
  auto query = [&](const char* sql, auto&& row) -> int {
    sqlite3_stmt* stmt = nullptr;
    int prc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (prc != SQLITE_OK) {
      problem = sqlite3_errmsg(db_);
      return prc;
    }
    int src;
    while ((src = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    if (src != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return src == SQLITE_DONE ? SQLITE_OK : src;
  };
  auto ignoreRows = [](sqlite3_stmt*) {};
  auto fail = [&](int qrc) {
    if (!IsDamage(qrc)) return OpenResult::Unavailable;
    problem = "is not a usable database (" + problem + ")";
    return OpenResult::Broken;
  };

  if (int qrc = query("PRAGMA journal_mode=DELETE", ignoreRows); qrc != SQLITE_OK) return fail(qrc);
  if (int qrc = query("PRAGMA synchronous=FULL", ignoreRows); qrc != SQLITE_OK) return fail(qrc);

  std::string check;
  if (int qrc = query("PRAGMA quick_check(1)", [&](sqlite3_stmt* s) {
        if (const unsigned char* t = sqlite3_column_text(s, 0)) check = reinterpret_cast<const char*>(t);
      });
      qrc != SQLITE_OK)
    return fail(qrc);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report stays one line
    problem = "failed its integrity check (" + check + ")";
    return OpenResult::Broken;
  }

  int tables = 0;
  if (int qrc = query("SELECT count(*) FROM sqlite_master",
                      [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
      qrc != SQLITE_OK)
    return fail(qrc);

  if (tables == 0) {
    if (int qrc = query("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", ignoreRows);
        qrc != SQLITE_OK)
      return fail(qrc);
  } else {
    // Columns by position: name, declared type, primary-key rank.
    struct Column {
      std::string name, type;
      int pk = 0;
    };
    std::vector<Column> columns;
    if (int qrc = query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
          auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
          };
          columns.push_back({text(1), text(2), sqlite3_column_int(s, 5)});
        });
        qrc != SQLITE_OK)
      return fail(qrc);
    if (columns.empty()) {
      problem = "holds other tables but no prefs table";
      return OpenResult::Broken;
    }
    bool shapeOk = columns.size() == 2 && columns[0].name == "key" &&
                   sqlite3_stricmp(columns[0].type.c_str(), "TEXT") == 0 && columns[0].pk == 1 &&
                   columns[1].name == "value" && columns[1].pk == 0;
    if (!shapeOk) {
      problem = "has a prefs table of another shape (expected key TEXT PRIMARY KEY, value)";
      return OpenResult::Broken;
    }
  }
  if (!PrepareStatements(problem)) return OpenResult::Unavailable;

  // A folder that takes no journal (read-only, full) lets the file open and read, then
  // fails every write: one trial write, rolled back, finds that out now.
  if (int qrc = query("BEGIN IMMEDIATE", ignoreRows); qrc != SQLITE_OK) return fail(qrc);
  int probe = query("CREATE TABLE write_probe(x)", ignoreRows);
  std::string why = problem;
  query("ROLLBACK", ignoreRows);
  if (probe != SQLITE_OK) {
    problem = "it cannot be written: " + why;
    return OpenResult::Unavailable;
  }
  return OpenResult::Ok;
}

bool SqliteStore::PrepareStatements(std::string& problem) {
  struct Entry {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Entry entries[] = {
      {&stmtGet_, "SELECT value FROM prefs WHERE key = ?1"},
      {&stmtSet_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&stmtDelete_, "DELETE FROM prefs WHERE key = ?1"},
      {&stmtDeleteAll_, "DELETE FROM prefs"},
  };
  for (const Entry& e : entries) {
    if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void SqliteStore::Close() {
  for (sqlite3_stmt** s : {&stmtGet_, &stmtSet_, &stmtDelete_, &stmtDeleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::RunWrite(sqlite3_stmt* stmt, const std::string& what) {
  if (sqlite3_step(stmt) != SQLITE_DONE)
    Log::Error("prefs: " + what + " in " + path_ + " failed (" + sqlite3_errmsg(db_) + ")");
}

bool SqliteStore::SeekValue(const std::string& key) {
  if (!BindText(stmtGet_, 1, key)) return false;
  int rc = sqlite3_step(stmtGet_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    Log::Error("prefs: reading \"" + key + "\" from " + path_ + " failed (" + sqlite3_errmsg(db_) + ")");
  return false;
}

int SqliteStore::GetInt(const std::string& key, int def) {
  if (!db_) return fallback_.GetInt(key, def);
  StatementScope scope(stmtGet_);
  if (!SeekValue(key) || sqlite3_column_type(stmtGet_, 0) != SQLITE_INTEGER) return def;
  sqlite3_int64 v = sqlite3_column_int64(stmtGet_, 0);
  return v < INT_MIN || v > INT_MAX ? def : static_cast<int>(v);  // edited by hand: not an int
}

void SqliteStore::SetInt(const std::string& key, int value) {
  if (!db_) return fallback_.SetInt(key, value);
  StatementScope scope(stmtSet_);
  BindText(stmtSet_, 1, key);
  sqlite3_bind_int(stmtSet_, 2, value);
  RunWrite(stmtSet_, "writing \"" + key + "\"");
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) {
  if (!db_) return fallback_.GetString(key, def);
  StatementScope scope(stmtGet_);
  if (!SeekValue(key) || sqlite3_column_type(stmtGet_, 0) != SQLITE_TEXT) return def;
  const unsigned char* text = sqlite3_column_text(stmtGet_, 0);
  int size = sqlite3_column_bytes(stmtGet_, 0);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : def;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  if (!db_) return fallback_.SetString(key, value);
  StatementScope scope(stmtSet_);
  BindText(stmtSet_, 1, key);
  BindText(stmtSet_, 2, value);
  RunWrite(stmtSet_, "writing \"" + key + "\"");
}

bool SqliteStore::HasKey(const std::string& key) {
  if (!db_) return fallback_.HasKey(key);
  StatementScope scope(stmtGet_);
  return SeekValue(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
  if (!db_) return fallback_.DeleteKey(key);
  StatementScope scope(stmtDelete_);
  BindText(stmtDelete_, 1, key);
  RunWrite(stmtDelete_, "deleting \"" + key + "\"");
}

void SqliteStore::DeleteAll() {
  if (!db_) return fallback_.DeleteAll();
  StatementScope scope(stmtDeleteAll_);
  RunWrite(stmtDeleteAll_, "erasing every key");
}

}  // namespace ink
