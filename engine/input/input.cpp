#include "engine/input/input.h"

namespace ink::Input {
namespace {
InputService& S() { return Engine::Current().Service<InputService>(); }
}  // namespace

bool GetMouseButtonDown(int button) { return !S().pointerCaptured() && S().GetButtonDown(button); }
bool GetMouseButton(int button) { return !S().pointerCaptured() && S().GetButton(button); }
// A release still reaches the game, so a stroke begun before an overlay opened can end.
bool GetMouseButtonUp(int button) { return S().GetButtonUp(button); }
Vec3 mousePosition() { return S().pointerPosition(); }
int touchCount() { return S().touchCount(); }
bool GetKey(KeyCode key) { return S().GetKey(key); }
bool GetKeyDown(KeyCode key) { return S().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return S().GetKeyUp(key); }
void InjectPointer(PointerPhase phase, Vec2 position, int button) { S().InjectPointer({phase, position, button}); }
void InjectKey(KeyCode key, bool down) { S().InjectKey(key, down); }

}  // namespace ink::Input
