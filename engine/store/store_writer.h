// A thread that saves a store's changes, so no frame waits for a disk.
//
// Changes pushed while the thread is busy are merged and saved together in one go. A
// failed save keeps its changes, and the thread tries again, with whatever came since,
// on the next push or after `retryEvery`: once space returns, everything that was not
// saved gets there at once. When the writer is destroyed it makes one last try.
// Where no thread can be started (a page), each push is saved at once on the caller's
// thread, and a failed one is tried again with the next push or drain.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/store_changes.h"

namespace ink {

class StoreWriter {
 public:
  // Saves one set of changes on the writer's thread; answers why it failed, if it did.
  using SaveFn = std::function<std::optional<std::string>(const StoreChanges&)>;

  StoreWriter(SaveFn save, std::chrono::milliseconds retryEvery);
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Push(StoreChanges changes);
  // Waits until everything pushed so far has been tried (saved, or failed once more).
  void Drain();
  // Why the last save failed; empty after a save that worked.
  std::string problem() const;

  // Called after every save that worked, on the thread that made it: where the data
  // folder is a copy in memory (a page's), the platform copies it out then.
  static void OnSaved(std::function<void()> saved);

 private:
  void Run();
  // Saves what is waiting, with the lock held: the form without a thread.
  void SaveWaiting();
  // One save of `batch`; its failure, if any. Tells OnSaved's function when it worked.
  std::optional<std::string> Save(const StoreChanges& batch);

  SaveFn save_;
  std::chrono::milliseconds retryEvery_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, tried_;
  StoreChanges waiting_;
  // Pushes and drains are numbered; the writer has tried everything up to `tried_up_to_`.
  std::uint64_t requested_ = 0, tried_up_to_ = 0;
  bool stop_ = false;
  std::string problem_;
  std::thread thread_;  // last: starts once everything above exists; none without threads
};

}  // namespace ink
