// Collects pointer and key events between frames and applies them at Phase::Input, so
// a whole frame sees one consistent state. Mouse and touch are one pointer: button 0 is
// the left mouse button or the first finger down; SDL's mouse events synthesised from
// touches (and touches synthesised from the mouse) are dropped so nothing counts twice.
//
// A button or key changes state at most once per frame: a press and release that arrive
// between the same two frames show as a press on one frame and a release on the next.
#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <set>

#include "engine/core/engine.h"
#include "engine/input/input_trace.h"
#include "engine/input/key_code.h"
#include "engine/input/view_mapping.h"

namespace ink {

// A pointer event in game-view pixels, origin bottom left, y up.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{};
  int button = 0;  // 0 primary, 1 secondary, 2 middle
};

class InputService : public EngineService {
 public:
  static constexpr int kButtons = 3;

  explicit InputService(Engine& engine);

  void InjectPointer(const PointerEvent& e);
  void InjectKey(KeyCode key, bool down);
  // An event from the SDL window; positions through `mapping`.
  void HandleEvent(const SDL_Event& e, const ViewMapping& mapping);
  // Replays `trace` from the current time; its y (from the top) is flipped with
  // `viewHeight`. Replaces a trace already playing.
  void PlayTrace(InputTrace trace, float viewHeight);
  bool tracePlaying() const { return traceNext_ < trace_.events.size(); }

  // Applies what arrived since the last frame (the Phase::Input hook calls it).
  void Apply();

  bool GetButtonDown(int b) const { return Valid(b) && down_[static_cast<size_t>(b)]; }
  bool GetButton(int b) const { return Valid(b) && held_[static_cast<size_t>(b)]; }
  bool GetButtonUp(int b) const { return Valid(b) && up_[static_cast<size_t>(b)]; }
  Vec2 pointerPosition() const { return position_; }
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  // While a full-screen overlay (a simulated ad) holds the pointer, the game's pointer
  // queries answer "nothing pressed"; the UI, which reads the buttons above, still sees it.
  void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
  bool pointerCaptured() const { return pointerCaptured_; }

  bool GetKey(KeyCode k) const;
  bool GetKeyDown(KeyCode k) const;
  bool GetKeyUp(KeyCode k) const;

 private:
  bool pointerCaptured_ = false;
  struct Queued {
    bool isKey = false;
    PointerEvent pointer;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
  };
  static bool Valid(int b) { return b >= 0 && b < kButtons; }
  static size_t KeyIndex(KeyCode k) { return static_cast<size_t>(k); }
  // False when the event must wait for the next frame.
  bool ApplyOne(const Queued& q);
  void FeedTrace();

  Engine& engine_;
  std::deque<Queued> queue_;
  std::array<bool, kButtons> held_{}, down_{}, up_{}, changed_{};
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{}, keyChanged_{};
  // `k` in `keys`, or, for Mouse0..Mouse2, its pointer button in `buttons`.
  bool KeyState(KeyCode k, const std::array<bool, kKeys>& keys, const std::array<bool, kButtons>& buttons) const;
  Vec2 position_{};
  std::set<std::int64_t> fingers_;  // touches currently down
  std::int64_t primaryFinger_ = -1;
  InputTrace trace_;
  size_t traceNext_ = 0;
  double traceStart_ = 0;
  float traceHeight_ = 1280;
};

}  // namespace ink
