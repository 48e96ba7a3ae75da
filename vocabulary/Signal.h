// A list of callbacks that an owner invokes, and the scoped Connection each Connect
// returns: the callback stays connected while the Connection lives and is removed when
// it goes (or on Disconnect), whichever of the signal and the connection goes first.
// A component that listens keeps the Connection as a member, so it never has to
// remember to remove itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto fn = std::exchange(disconnect_, nullptr)) fn();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  // Appends `fn`; a null `fn` connects nothing.
  [[nodiscard]] Connection Connect(Fn fn) {
    if (!fn) return {};
    const std::uint64_t id = slots_->next++;
    slots_->entries.push_back({id, std::move(fn)});
    std::weak_ptr<Slots> slots = slots_;
    return Connection([slots, id] {
      if (auto s = slots.lock()) s->Remove(id);
    });
  }
  // Calls every callback in the order connected. A callback may connect or disconnect;
  // the call goes through the list as it stood when Invoke began.
  void Invoke(Args... args) const {
    auto snapshot = slots_->entries;
    for (auto& e : snapshot) e.fn(args...);
  }
  bool empty() const { return slots_->entries.empty(); }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Fn fn;
  };
  struct Slots {
    std::vector<Entry> entries;
    std::uint64_t next = 1;
    void Remove(std::uint64_t id) {
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->id == id) {
          entries.erase(it);
          return;
        }
    }
  };
  // Shared with the connections, which hold it weakly: a signal may go before them.
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};
