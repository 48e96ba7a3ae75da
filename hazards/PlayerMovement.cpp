/*
 * Update samples the keys into moveX each frame, and FixedUpdate applies the latest value as
 * horizontal velocity on the physics step.
 */
#include "hazards/PlayerMovement.h"

#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"

INK_REGISTER(PlayerMovement)

void PlayerMovement::Reflect(ink::TypeBuilder<PlayerMovement>&) {}

void PlayerMovement::Update() {
  // A wins when both keys are held.
  if (ink::Input::GetKey(ink::KeyCode::A)) moveX = -1;
  else if (ink::Input::GetKey(ink::KeyCode::D)) moveX = 1;
  else moveX = 0;
}

void PlayerMovement::FixedUpdate() {
  auto* rb = GetComponent<ink::Rigidbody2D>();
  if (!rb || rb->bodyType == ink::RigidbodyType2D::Static) return;
  rb->velocity = {moveX * Speed, rb->velocity.y};
}
