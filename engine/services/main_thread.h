// Where the back ends' asynchronous results reach the game: work queued here runs on
// the main thread at the start of a frame (Phase::Input), never inside the call that
// queued it and never on another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"

namespace ink::services {

// The thread-safe end of the queue, for worker threads. Work posted after the engine is
// gone is dropped.
class WorkerInbox {
 public:
  void Post(std::function<void()> fn);

 private:
  friend class MainThreadQueue;
  std::vector<std::function<void()>> Take();
  std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

class MainThreadQueue final : public EngineService {
 public:
  explicit MainThreadQueue(Engine& engine);
  ~MainThreadQueue() override;

  static MainThreadQueue& Current() { return Engine::Current().Service<MainThreadQueue>(); }

  // Main thread: runs `fn` on the first frame at least `delaySeconds` of engine time
  // from now, and never before the next frame. Equal times run in posting order.
  void Post(std::function<void()> fn, double delaySeconds = 0);
  // As Post, but `fn` is skipped when `owner` has expired by the time it is due: for
  // clients that may end before what they queued has run.
  void PostWhileAlive(std::weak_ptr<void> owner, std::function<void()> fn, double delaySeconds = 0);
  // For worker threads: what they post runs on the next frame.
  std::shared_ptr<WorkerInbox> Inbox() const { return inbox_; }
  size_t pending() const { return items_.size(); }
  // Engine time of the current frame, seconds.
  double now() const { return engine_.time(); }

 private:
  struct Item {
    double due = 0;
    std::uint64_t seq = 0;
    std::uint64_t round = 0;  // delivery round in which it was posted
    std::function<void()> fn;
  };
  void Deliver();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::shared_ptr<WorkerInbox> inbox_ = std::make_shared<WorkerInbox>();
  std::vector<Item> items_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t round_ = 0;
};

}  // namespace ink::services
