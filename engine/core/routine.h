// Timed routines as C++20 coroutines, owned by a component.
//
//   ink::Routine Blink(float t) {
//     co_await ink::WaitForSeconds(t);   // resumes on the first frame at least t later
//     co_await ink::NextFrame();         // resumes on the next frame
//     co_await Other();                  // runs a nested routine to its end
//   }
//   StartCoroutine(Blink(0.5f));
//
// Stopping a routine (or deactivating or destroying its owner) destroys its frame, so
// its locals' destructors run.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace ink {

struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Seconds, Frame, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    // Set by the scheduler when the routine is parked on a child routine.
    Handle child{};

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      wait = WaitKind::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    std::suspend_always await_transform(Routine&& r) {
      wait = WaitKind::Child;
      child = r.Release();
      return {};
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

}  // namespace ink
