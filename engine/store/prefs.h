// The store the game uses (see store.h for when writes reach the disk).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace ink {

// An in-memory store until Open() is called.
class Prefs {
 public:
  // Switches to the SQLite file at `path` (made when absent, with its folder). True when
  // the values are kept on disk; false when the run fell back to memory.
  static bool Open(const std::string& path);
  static void UseMemory();
  // Saves and closes the file; the store is in memory from then on.
  static void Close() { UseMemory(); }
  // Puts `store` in use and hands back the one that was: a tool that plays throwaway
  // games inside a running one keeps the player's store aside meanwhile.
  static std::unique_ptr<Store> Exchange(std::unique_ptr<Store> store);
  static Store& Current();

  static int GetInt(const std::string& key, int def = 0) { return Current().GetInt(key, def); }
  static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Current().GetString(key, def);
  }
  static void SetString(const std::string& key, const std::string& value) {
    Current().SetString(key, value);
  }
  static bool HasKey(const std::string& key) { return Current().HasKey(key); }
  static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static void DeleteAllBut(const std::vector<std::string>& keep) { Current().DeleteAllBut(keep); }
  // Waits until every write so far is on disk (or has failed to get there).
  static void Flush() { Current().Flush(); }

  // One step of the game (a purchase, a win): every write in its scope is saved
  // together, or none is. Nested steps join the outer one.
  class Transaction : public StoreTransaction {
   public:
    Transaction() : StoreTransaction(Current()) {}
  };

 private:
  static std::unique_ptr<Store>& Slot();
};

}  // namespace ink
