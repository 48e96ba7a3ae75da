/*
 * Callers merge changes into waiting_ under the mutex and raise requested_; the thread takes the
 * whole set, saves it unlocked, then moves tried_up_to_ forward, which is what Drain waits for.
 * Without a thread, the caller does the same work inline, holding the lock. A failed set goes back
 * into waiting_.
 */
#include "engine/store/store_writer.h"

#include <utility>

#include "engine/platform/worker_threads.h"

namespace ink {

namespace {
std::function<void()>& Saved() {
  static std::function<void()> saved;
  return saved;
}
}  // namespace

void StoreWriter::OnSaved(std::function<void()> saved) { Saved() = std::move(saved); }

StoreWriter::StoreWriter(SaveFn save, std::chrono::milliseconds retryEvery)
    : save_(std::move(save)), retryEvery_(retryEvery) {
  if constexpr (Platform::kWorkerThreads) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    if (!thread_.joinable()) {
      SaveWaiting();
      return;
    }
  }
  wake_.notify_all();
  thread_.join();
}

void StoreWriter::Push(StoreChanges changes) {
  {
    std::lock_guard lock(mutex_);
    waiting_.Append(std::move(changes));
    ++requested_;
    if (!thread_.joinable()) return SaveWaiting();
  }
  wake_.notify_all();
}

void StoreWriter::Drain() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return SaveWaiting();
  const std::uint64_t target = ++requested_;  // a request of its own: a failed save is tried again
  wake_.notify_all();
  tried_.wait(lock, [&] { return tried_up_to_ >= target; });
}

std::string StoreWriter::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  const auto news = [&] { return stop_ || requested_ > tried_up_to_; };
  while (true) {
    // After a failure, the unsaved changes are tried again on news or after a while.
    if (!problem_.empty() && !waiting_.empty())
      wake_.wait_for(lock, retryEvery_, news);
    else
      wake_.wait(lock, news);
    // A Drain with nothing to save still needs its number answered, or it would wait forever.
    if (waiting_.empty()) {
      tried_up_to_ = requested_;
      tried_.notify_all();
      if (stop_) return;
      continue;
    }

    StoreChanges batch = std::exchange(waiting_, {});
    // Read before unlocking: with requested_ at 5 here, a push during the save makes it 6, so news
    // holds and the loop goes round without sleeping.
    const std::uint64_t upTo = requested_;
    lock.unlock();
    std::optional<std::string> failure = Save(batch);
    lock.lock();
    tried_up_to_ = upTo;
    if (failure) {
      problem_ = *failure;
      batch.Append(std::exchange(waiting_, {}));  // newer changes still win
      waiting_ = std::move(batch);
    } else {
      problem_.clear();
    }
    tried_.notify_all();
    // Once stopping, a failure ends the loop, so a lasting one cannot hold up the join; changes
    // pushed during a successful save get another round.
    if (stop_ && (waiting_.empty() || failure)) return;
  }
}

std::optional<std::string> StoreWriter::Save(const StoreChanges& batch) {
  std::optional<std::string> failure = save_(batch);
  if (!failure && Saved()) Saved()();
  return failure;
}

void StoreWriter::SaveWaiting() {
  tried_up_to_ = requested_;
  if (waiting_.empty()) return;
  StoreChanges batch = std::exchange(waiting_, {});
  if (std::optional<std::string> failure = Save(batch)) {
    problem_ = *failure;
    // No merge as in Run: the lock was held throughout, so waiting_ is still empty.
    waiting_ = std::move(batch);
  } else {
    problem_.clear();
  }
}

}  // namespace ink
