/*
 * Collects pointer and key events in a queue and turns them into per-frame state. SDL events,
 * injected events and recorded traces all enter through InjectPointer and InjectKey, and Apply
 * drains the queue in the engine's input phase. A button or key changes at most once per frame; a
 * second change stays queued, with whatever follows it, until a later frame. Thus a press and
 * release arriving together are still seen as two separate steps.
 */
#include "engine/input/input_service.h"

namespace ink {
namespace {

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2. Other
// buttons give -1 and are dropped by the caller.
int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

InputService::InputService(Engine& engine) : engine_(engine) {
  engine.AddHook(Phase::Input, 0, [this] { Apply(); });
}

void InputService::InjectPointer(const PointerEvent& e) {
  // Checked on entry because ApplyOne uses the button as an array index without another test.
  if (!Valid(e.button) || !math::IsFinite(e.position)) return;
  Queued q;
  q.pointer = e;
  queue_.push_back(q);
}

void InputService::InjectKey(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Queued q;
  q.isKey = true;
  q.key = key;
  q.keyDown = down;
  queue_.push_back(q);
}

void InputService::HandleEvent(const SDL_Event& e, const ViewMapping& mapping) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is handled below
      int b = ButtonFromSdl(e.button.button);
      if (b < 0) return;
      InjectPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                     mapping.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), b});
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      // The button is a placeholder that passes the validity check; ApplyOne ignores it for moves.
      InjectPointer({PointerPhase::Move,
                     mapping.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse itself is handled above
      std::int64_t finger = e.tfinger.fingerId;
      Vec2 p = mapping.FromNormalised(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) {
        fingers_.insert(finger);
        // A value of -1 means no finger steers. If a second finger lands and the first then lifts,
        // the second does not take over; the next new touch does.
        if (primaryFinger_ >= 0) return;  // only the first finger steers the pointer
        primaryFinger_ = finger;
        InjectPointer({PointerPhase::Down, p, 0});
      } else if (e.type == SDL_FINGERMOTION) {
        if (finger == primaryFinger_) InjectPointer({PointerPhase::Move, p, 0});
      } else {
        fingers_.erase(finger);
        if (finger != primaryFinger_) return;
        primaryFinger_ = -1;
        InjectPointer({PointerPhase::Up, p, 0});
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped so that a held key counts as one press.
      if (e.key.repeat) return;
      InjectKey(KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return;
    default:
      return;
  }
}

// Event times count from the engine time at this call. A new trace replaces the one being played.
void InputService::PlayTrace(InputTrace trace, float viewHeight) {
  trace_ = std::move(trace);
  traceNext_ = 0;
  traceStart_ = engine_.time();
  traceHeight_ = viewHeight;
}

void InputService::FeedTrace() {
  double elapsed = engine_.time() - traceStart_;
  // Stops at the first event still in the future, so events must be sorted by time. The small
  // tolerance keeps rounding from delaying an event by a frame.
  while (traceNext_ < trace_.events.size() && trace_.events[traceNext_].t <= elapsed + 1e-9) {
    const TraceEvent& ev = trace_.events[traceNext_++];
    // Traces measure y from the top and the game from the bottom: with a height of 720, y 100
    // becomes 620.
    InjectPointer({ev.phase, {ev.x, traceHeight_ - ev.y}, 0});
  }
}

// Returns true when the event is used up and false when it must wait for another frame.
bool InputService::ApplyOne(const Queued& q) {
  if (q.isKey) {
    size_t k = KeyIndex(q.key);
    if (keyChanged_[k]) return false;
    // Does not mark the key as changed, so a real change later in the queue can still apply this
    // frame.
    if (keyHeld_[k] == q.keyDown) return true;  // no change (a repeated press or release)
    keyHeld_[k] = q.keyDown;
    (q.keyDown ? keyDown_ : keyUp_)[k] = true;
    keyChanged_[k] = true;
    return true;
  }
  const PointerEvent& e = q.pointer;
  auto b = static_cast<size_t>(e.button);
  if (e.phase == PointerPhase::Move) {
    position_ = e.position;
    return true;
  }
  // Tested before the position is taken, so a waiting release does not move the pointer early.
  if (changed_[b]) return false;
  position_ = e.position;
  bool press = e.phase == PointerPhase::Down;
  if (held_[b] == press) return true;
  held_[b] = press;
  (press ? down_ : up_)[b] = true;
  changed_[b] = true;
  return true;
}

// Clears the pressed and released flags of the last frame; the held state carries over.
void InputService::Apply() {
  down_.fill(false);
  up_.fill(false);
  changed_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  keyChanged_.fill(false);
  // Runs before the queue is drained so that trace events due now take effect in this frame.
  FeedTrace();
  while (!queue_.empty() && ApplyOne(queue_.front())) queue_.pop_front();
}

namespace {
// Mouse0..Mouse2 read the pointer buttons; -1 for any other key.
int PointerButtonOf(KeyCode k) {
  // Relies on the mouse key codes being consecutive: Mouse1 minus Mouse0 gives button 1.
  int i = static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0);
  return i >= 0 && i < InputService::kButtons ? i : -1;
}
}  // namespace

bool InputService::KeyState(KeyCode k, const std::array<bool, kKeys>& keys,
                            const std::array<bool, kButtons>& buttons) const {
  // Mouse codes are answered from the button arrays, so the two ways of asking agree. Codes
  // outside the valid range read as false.
  if (int b = PointerButtonOf(k); b >= 0) return buttons[static_cast<size_t>(b)];
  return k > KeyCode::None && k < KeyCode::Count && keys[KeyIndex(k)];
}

bool InputService::GetKey(KeyCode k) const { return KeyState(k, keyHeld_, held_); }
bool InputService::GetKeyDown(KeyCode k) const { return KeyState(k, keyDown_, down_); }
bool InputService::GetKeyUp(KeyCode k) const { return KeyState(k, keyUp_, up_); }

}  // namespace ink
