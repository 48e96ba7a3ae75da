// A list of argument-less callbacks that can be removed again by the id Add returned.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CallbackList {
 public:
  using Id = std::uint64_t;

  // Appends `fn`; the id removes exactly this registration later. A null `fn` is
  // ignored and gets id 0.
  Id Add(std::function<void()> fn) {
    if (!fn) return 0;
    Id id = nextId_++;
    entries_.push_back({id, std::move(fn)});
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return;
      }
  }
  // Calls every callback in the order added. A callback may add or remove entries;
  // the call goes through the list as it stood when Invoke began.
  void Invoke() const {
    auto snapshot = entries_;
    for (auto& e : snapshot) e.fn();
  }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Id id = 0;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};
