// Pointer and key state of the current frame, on the current engine.
//
//   if (ink::Input::GetMouseButtonDown(0)) Begin(ink::Input::mousePosition());
//
// Positions are pixels of the game view, origin bottom left, z 0. Button 0 is the left
// mouse button or the first touch.
#pragma once

#include "engine/input/input_service.h"
#include "engine/input/key_code.h"

namespace ink::Input {

bool GetMouseButtonDown(int button);  // pressed this frame
bool GetMouseButton(int button);      // held
bool GetMouseButtonUp(int button);    // released this frame
Vec3 mousePosition();
int touchCount();
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// Queues a pointer event (game-view pixels, y up) for the next frame: tests and
// simulated play.
void InjectPointer(PointerPhase phase, Vec2 position, int button = 0);
void InjectKey(KeyCode key, bool down);

}  // namespace ink::Input
