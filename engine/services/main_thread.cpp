/*
 * Delivers queued work on the main thread through an engine hook. Timed posts go straight to
 * `items_`, while worker posts wait in the mutex-guarded inbox. `Deliver` merges the two, picks
 * what is due and runs it by due time, then posting order.
 */
#include "engine/services/main_thread.h"

#include <algorithm>

namespace ink::services {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void WorkerInbox::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.push_back(std::move(fn));
}

std::vector<std::function<void()>> WorkerInbox::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(items_, {});
}

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Input, -100, [this] { Deliver(); });
}

MainThreadQueue::~MainThreadQueue() { engine_.RemoveHook(hook_); }

void MainThreadQueue::Post(std::function<void()> fn, double delaySeconds) {
  if (!fn) return;
  items_.push_back({engine_.time() + std::max(0.0, delaySeconds), nextSeq_++, round_, std::move(fn)});
}

void MainThreadQueue::PostWhileAlive(std::weak_ptr<void> owner, std::function<void()> fn, double delaySeconds) {
  if (!fn) return;
  Post([owner = std::move(owner), fn = std::move(fn)] {
    if (!owner.expired()) fn();
  }, delaySeconds);
}

void MainThreadQueue::Deliver() {
  ++round_;
  // Inbox work gets the previous round so it can run now. Work posted by a callback carries the
  // current one: posted in round 7, it waits for round 8 even without a delay.
  for (auto& fn : inbox_->Take()) items_.push_back({0, nextSeq_++, round_ - 1, std::move(fn)});

  const double now = engine_.time() + kTimeEpsilon;
  std::vector<Item> ready;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->round < round_ && it->due <= now) {
      // Due items leave `items_` before they run, because a callback may post and so reallocate
      // the vector.
      ready.push_back(std::move(*it));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ready.begin(), ready.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& item : ready) item.fn();
}

}  // namespace ink::services
