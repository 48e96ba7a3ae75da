#include "engine/store/store_writer.h"

#include <utility>

namespace ink {

StoreWriter::StoreWriter(SaveFn save, std::chrono::milliseconds retryEvery)
    : save_(std::move(save)), retryEvery_(retryEvery), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void StoreWriter::Push(StoreChanges changes) {
  {
    std::lock_guard lock(mutex_);
    waiting_.Append(std::move(changes));
    ++requested_;
  }
  wake_.notify_all();
}

void StoreWriter::Drain() {
  std::unique_lock lock(mutex_);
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
    if (waiting_.empty()) {
      tried_up_to_ = requested_;
      tried_.notify_all();
      if (stop_) return;
      continue;
    }

    StoreChanges batch = std::exchange(waiting_, {});
    const std::uint64_t upTo = requested_;
    lock.unlock();
    std::optional<std::string> failure = save_(batch);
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
    if (stop_ && (waiting_.empty() || failure)) return;
  }
}

}  // namespace ink
