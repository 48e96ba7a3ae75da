/*
 * Holds A, then D, and checks that the keys become a signed horizontal velocity on a dynamic body,
 * while a static body keeps its old one. The three phases share one engine, so each starts from
 * the velocity the last one left.
 */
#include "hazards/PlayerMovement.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

TEST(PlayerMovement, KeysSetTheHorizontalSpeedOfAMovableBody) {
  ink::Engine engine;
  ink::GameObject* g = engine.CreateObject("Mover");
  auto* rb = g->AddComponent<ink::Rigidbody2D>();
  rb->gravityScale = 0;
  g->AddComponent<ink::CircleCollider2D>();
  auto* mover = g->AddComponent<PlayerMovement>();
  ink::Input::InjectKey(ink::KeyCode::A, true);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(mover->moveX, -1.0f);
  EXPECT_NEAR(rb->velocity.x, -5.0f, 1e-3f);
  ink::Input::InjectKey(ink::KeyCode::A, false);
  ink::Input::InjectKey(ink::KeyCode::D, true);
  engine.RunFrames(3);
  EXPECT_NEAR(rb->velocity.x, 5.0f, 1e-3f);
  // The body still carries 5 from the D phase, so it shows whether the released key's moveX of 0
  // gets written to it.
  rb->bodyType = ink::RigidbodyType2D::Static;
  ink::Input::InjectKey(ink::KeyCode::D, false);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(mover->moveX, 0.0f);
  EXPECT_FLOAT_EQ(rb->velocity.x, 5.0f);  // a static body is left alone
}
