// The persistent key-value store: integers and texts under string keys.
//
// Reads and writes touch memory only, so they never wait for a disk. A write is visible
// to the next read at once; it is saved with the other writes of its step:
// - inside a StoreTransaction, when the outermost one ends (nested ones join it), so a
//   step that changes several keys is kept whole or not at all;
// - otherwise at the end of the engine frame it was made in, or at once outside a frame.
// A read of the wrong type (an integer read of a text, or the reverse) answers the
// default; a write of either type replaces whatever the key held. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/store_changes.h"

namespace ink {

class Store {
 public:
  Store();
  virtual ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int GetInt(const std::string& key, int def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Deletes every entry but those under `keep`, as one step.
  void DeleteAllBut(const std::vector<std::string>& keep);

  // A step: the writes until the matching End are saved together.
  void Begin() { ++depth_; }
  void End();
  bool inTransaction() const { return depth_ > 0; }

  // Hands the writes made so far to be saved, unless a transaction is open (then its end
  // does). The engine calls it at the end of every frame.
  void Commit();
  // Commits, then waits until the writes are on disk or have failed to get there.
  virtual void Flush() { Commit(); }
  // Empty while writes reach the disk; otherwise why they cannot ("the disk is full").
  virtual std::string saveProblem() { return ""; }

  // Main-thread time spent in writes, from the call to the hand-over to the writer, since
  // the store was made: what the store costs a frame.
  std::int64_t busyNanoseconds() const { return busyNanoseconds_; }

  // Commits every live store that has writes of a frame waiting.
  static void CommitFrame();

  // A store in memory that starts with what this one holds and saves nothing: a run
  // that must see the player's values without changing them (a test play).
  std::unique_ptr<Store> CopyInMemory() const;

 protected:
  // Takes a value found in the file when the store opens; it is not saved again.
  void Load(const std::string& key, StoreValue value) { values_[key] = std::move(value); }
  // Saves `changes` (the net effect of one or more whole steps). The memory store keeps
  // nothing, so it drops them.
  virtual void Save(StoreChanges changes) = 0;

 private:
  // After a write that began at `start`.
  void Written(std::chrono::steady_clock::time_point start);

  std::map<std::string, StoreValue> values_;
  StoreChanges unsaved_;
  int depth_ = 0;
  bool waitsForFrameEnd_ = false;
  std::int64_t busyNanoseconds_ = 0;
};

// Lives for the run only: tests, and the fallback when no file can be written.
class MemoryStore final : public Store {
 protected:
  void Save(StoreChanges) override {}
};

// One step on a store, for the length of a scope: every write inside is saved together.
class StoreTransaction {
 public:
  explicit StoreTransaction(Store& store);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  Store* store_;
};

}  // namespace ink
