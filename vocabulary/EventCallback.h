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
  explicit EventCallback(Fn fn) : mFn(fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr) {}

  void operator()(const std::any& param) const {
    if (mFn) (*mFn)(param);
  }
  explicit operator bool() const { return mFn != nullptr; }
  bool operator==(const EventCallback& o) const { return mFn == o.mFn; }

 private:
  std::shared_ptr<const Fn> mFn;
};
