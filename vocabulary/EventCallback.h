// A bus callback with an identity: copies of one EventCallback compare equal, so the
// same callback can be registered twice and removed once.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>

class EventCallback {
 public:
  using Fn = std::function<void(const std::any& param)>;

  EventCallback() = default;
  explicit EventCallback(Fn fn) : fn_(fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr) {}

  void operator()(const std::any& param) const {
    if (fn_) (*fn_)(param);
  }
  explicit operator bool() const { return fn_ != nullptr; }
  bool operator==(const EventCallback& o) const { return fn_ == o.fn_; }

 private:
  std::shared_ptr<const Fn> fn_;
};
