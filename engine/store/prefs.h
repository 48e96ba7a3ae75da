// The persistent key-value store: integers and texts under string keys.
//
// Every write is visible to the next read and, for the SQLite store, on disk when the
// call returns. A read of the wrong type (an integer read of a text, or the reverse)
// answers the default; a write of either type replaces whatever the key held.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

class Store {
 public:
  virtual ~Store() = default;
  virtual int GetInt(const std::string& key, int def = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
};

// Lives for the run only: tests, and the fallback when no file can be written.
class MemoryStore final : public Store {
 public:
  int GetInt(const std::string& key, int def = 0) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& def = "") override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

// One SQLite file with the table prefs(key TEXT PRIMARY KEY, value): integers stored as
// INTEGER, texts as TEXT. A file that is not a database, fails its integrity check or
// holds a different table shape is logged once, renamed to
// "<path>.corrupt-<UTC yyyymmddThhmmss>" (never over an earlier one) and replaced by a
// fresh store. When no file can be opened or created at all, one error line is logged
// and the values live in memory for the run (persistent() is false).
class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int def = 0) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& def = "") override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  bool persistent() const { return db_ != nullptr; }

 private:
  enum class OpenResult { Ok, Broken, Unavailable };
  OpenResult TryOpen(std::string& problem);
  bool PrepareStatements(std::string& problem);
  void Close();
  // Steps a write statement whose parameters are bound; a failure is logged as `what`.
  void RunWrite(sqlite3_stmt* stmt, const std::string& what);
  // Positions `stmtGet_` on the row of `key`; false when there is none.
  bool SeekValue(const std::string& key);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmtGet_ = nullptr;
  sqlite3_stmt* stmtSet_ = nullptr;
  sqlite3_stmt* stmtDelete_ = nullptr;
  sqlite3_stmt* stmtDeleteAll_ = nullptr;
  MemoryStore fallback_;
};

// The store the game uses: an in-memory one until Open() is called.
class Prefs {
 public:
  // Switches to the SQLite file at `path` (made when absent, with its folder). True when
  // the values are kept on disk; false when the run fell back to memory.
  static bool Open(const std::string& path);
  static void UseMemory();
  // Puts `store` in use and hands back the one that was: a tool that plays throwaway
  // games inside a running one keeps the player's store aside meanwhile.
  static std::unique_ptr<Store> Exchange(std::unique_ptr<Store> store);
  static Store& Current();

  static int GetInt(const std::string& key, int def = 0) { return Current().GetInt(key, def); }
  static void SetInt(const std::string& key, int value) {
    Current().SetInt(key, value);
    Written();
  }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Current().GetString(key, def);
  }
  static void SetString(const std::string& key, const std::string& value) {
    Current().SetString(key, value);
    Written();
  }
  static bool HasKey(const std::string& key) { return Current().HasKey(key); }
  static void DeleteKey(const std::string& key) {
    Current().DeleteKey(key);
    Written();
  }
  static void DeleteAll() {
    Current().DeleteAll();
    Written();
  }

  // Called after every write above, once the store holds it: where the data folder lives
  // in memory until copied out (a browser's), the platform copies it out then.
  static void OnWrite(std::function<void()> afterWrite);

 private:
  static std::unique_ptr<Store>& Slot();
  static std::function<void()>& AfterWrite();
  static void Written() {
    if (AfterWrite()) AfterWrite()();
  }
};

}  // namespace ink
