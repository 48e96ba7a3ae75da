// Durability: the store runs SQLite with a rollback journal (journal_mode=DELETE) and
// synchronous=FULL, and each batch of changes is one transaction. Before a batch counts
// as saved, SQLite has fsynced the journal holding the old page images and then the
// database file itself, and removed the journal; a process killed at any moment or a
// power cut leaves the store as it was before the batch or after it, never a torn page
// or half a step. Between writes the store is one plain file (no -wal/-shm side files as
// with write-ahead logging), so it can be copied, inspected with the sqlite3 shell or
// moved aside whole. The fsyncs happen on the writer's thread, never in a frame.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <initializer_list>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/file_access.h"
#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_writer.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;
// How often a failed save is tried again when nothing new is written.
constexpr std::chrono::milliseconds kRetryEvery{2000};
constexpr std::initializer_list<const char*> kSideFiles{"-journal", "-wal", "-shm"};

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

// Renames the file (and any journal beside it, which belongs to it) to a name no earlier
// copy holds. Answers the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  const std::string aside = FileAccess::AsideName(path, "corrupt", kSideFiles);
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

// A column read into what the store keeps; anything but an int or a text is foreign.
StoreValue ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
      return ForeignValue{};  // edited by hand: not an int
    }
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(stmt, column);
      int size = sqlite3_column_bytes(stmt, column);
      return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    }
    default: return ForeignValue{};
  }
}

}  // namespace


SqliteStore::SqliteStore(const std::string& path) : path_(path) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows at open

  // SQLite would follow a link, or wait for ever on a FIFO left as its journal.
  FileAccess::ClearForFile(path_);
  for (const char* side : kSideFiles) FileAccess::ClearForFile(path_ + side);

  std::string problem;
  OpenResult result = TryOpen(problem);
  if (result == OpenResult::Broken) {
    Close();
    std::string moveError;
    std::string aside = MoveAside(path_, moveError);
    if (aside.empty()) {
      Log::Alert("prefs: " + path_ + " " + problem + " and cannot be moved aside (" + moveError +
                 "); keeping the values in memory for this run");
      return;
    }
    Log::Alert("prefs: " + path_ + " " + problem + "; kept it as " + aside + " and started a fresh store");
    result = TryOpen(problem);
    if (result != OpenResult::Ok) problem = "cannot create a fresh store at " + path_ + " (" + problem + ")";
  } else if (result == OpenResult::Unavailable) {
    problem = "cannot open " + path_ + " (" + problem + ")";
  }
  if (result != OpenResult::Ok) {
    Close();
    Log::Alert("prefs: " + problem + "; keeping the values in memory for this run");
    return;
  }
  writer_ = std::make_unique<StoreWriter>([this](const StoreChanges& c) { return Write(c); }, kRetryEvery);
}

SqliteStore::~SqliteStore() {
  Flush();
  writer_.reset();
  Close();
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& problem) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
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

  // Runs one statement and hands each result row to `row`.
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

  // The full check compares every index with its table, which the quick one does not: a
  // damaged index would otherwise hide keys that are there, and the next write would
  // add a second row for one. The store is small, so it costs well under a millisecond.
  std::string check;
  if (int qrc = query("PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) {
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
    if (int qrc = query("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", ignoreRows); qrc != SQLITE_OK)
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

  // Every row, read from the table itself: a key met twice is damage, never two values.
  std::string repeated;
  std::map<std::string, StoreValue> rows;
  if (int qrc = query("SELECT key, value FROM prefs NOT INDEXED", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;  // no read can name it
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        if (!rows.emplace(key, ColumnValue(s, 1)).second && repeated.empty()) repeated = key;
      });
      qrc != SQLITE_OK)
    return fail(qrc);
  if (!repeated.empty()) {
    problem = "holds the key \"" + repeated + "\" more than once";
    return OpenResult::Broken;
  }
  if (!PrepareStatements(problem)) return OpenResult::Unavailable;

  // The player's values are read either way: a store that cannot be written still
  // starts the session where the player left off.
  for (auto& [key, value] : rows) Load(key, std::move(value));
  // A folder that takes no journal (read-only) lets the file open and read, then fails
  // every write: one trial write, rolled back, finds that out now. A full disk is not
  // the store's fault: it opens, and its writer says so and saves once space returns.
  if (int qrc = query("BEGIN IMMEDIATE", ignoreRows); qrc != SQLITE_OK) return fail(qrc);
  int probe = query("CREATE TABLE write_probe(x)", ignoreRows);
  std::string why = problem;
  query("ROLLBACK", ignoreRows);
  if (probe != SQLITE_OK && (probe & 0xff) != SQLITE_FULL) {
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
  for (sqlite3_stmt** s : {&stmtSet_, &stmtDelete_, &stmtDeleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::optional<std::string> SqliteStore::Write(const StoreChanges& changes) {
  auto step = [&](sqlite3_stmt* stmt) {
    StatementScope scope(stmt);
    return sqlite3_step(stmt) == SQLITE_DONE;
  };
  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok && changes.eraseAllFirst) ok = step(stmtDeleteAll_);
  for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
    const auto& [key, value] = *it;
    if (!value) {
      ok = BindText(stmtDelete_, 1, key) && step(stmtDelete_);
    } else if (const int* i = std::get_if<int>(&*value)) {
      ok = BindText(stmtSet_, 1, key) && sqlite3_bind_int(stmtSet_, 2, *i) == SQLITE_OK && step(stmtSet_);
    } else if (const std::string* t = std::get_if<std::string>(&*value)) {
      ok = BindText(stmtSet_, 1, key) && BindText(stmtSet_, 2, *t) && step(stmtSet_);
    }
  }
  if (ok) ok = exec("COMMIT");
  if (ok) return std::nullopt;
  const int code = sqlite3_extended_errcode(db_) & 0xff;
  std::string why = code == SQLITE_FULL ? "the disk is full" : sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
  return why;
}

void SqliteStore::Save(StoreChanges changes) {
  if (!writer_) return;
  writer_->Push(std::move(changes));
  Report(writer_->problem());
}

void SqliteStore::Flush() {
  Commit();
  if (!writer_) return;
  writer_->Drain();
  Report(writer_->problem());
}

std::string SqliteStore::saveProblem() {
  if (!writer_) return "";
  std::string problem = writer_->problem();
  Report(problem);
  return problem;
}

void SqliteStore::Report(const std::string& problem) {
  if (!problem.empty() && !failing_ && !reportedFailure_) {
    Log::Alert("prefs: cannot save to " + path_ + " (" + problem +
               "); progress is kept in memory for this session and saved when writing works again");
    reportedFailure_ = true;
  } else if (problem.empty() && failing_) {
    Log::Info("prefs: " + path_ + " is saved again");
  }
  failing_ = !problem.empty();
}

}  // namespace ink
