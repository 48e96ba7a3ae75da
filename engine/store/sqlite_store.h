// The store kept in one SQLite file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

class StoreWriter;

// One SQLite file with the table prefs(key TEXT PRIMARY KEY, value): integers stored as
// INTEGER, texts as TEXT. Every value is read into memory when the store opens; a thread
// saves the changes, one transaction per batch, so frames never wait for the disk.
//
// At open, a file that is not a database, fails SQLite's integrity check (indexes
// compared with their tables), repeats a key or holds a different table shape is logged
// once, renamed to "<path>.corrupt-<UTC yyyymmddThhmmss>" (never over an earlier one) and
// replaced by a fresh store. When no file can be opened or created at all, one error line
// is logged and the values live in memory for the run (persistent() is false).
//
// A save that fails after the open (a full disk) keeps the values in memory for the
// session, logs one line, and saves every unsaved change once writes work again.
class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  bool persistent() const { return db_ != nullptr; }
  void Flush() override;
  std::string saveProblem() override;

 protected:
  void Save(StoreChanges changes) override;

 private:
  enum class OpenResult { Ok, Broken, Unavailable };
  OpenResult TryOpen(std::string& problem);
  bool PrepareStatements(std::string& problem);
  void Close();
  // On the writer's thread: one transaction; why it failed, if it did.
  std::optional<std::string> Write(const StoreChanges& changes);
  // Logs a save failure the first time it shows, and its end.
  void Report(const std::string& problem);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmtSet_ = nullptr;
  sqlite3_stmt* stmtDelete_ = nullptr;
  sqlite3_stmt* stmtDeleteAll_ = nullptr;
  bool failing_ = false, reportedFailure_ = false;
  std::unique_ptr<StoreWriter> writer_;  // last: stops before the statements go
};

}  // namespace ink
