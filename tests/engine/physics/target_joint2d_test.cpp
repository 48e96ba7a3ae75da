/*
 * Checks that a target joint leaves a body where it starts, pulls it to a new target, lets go when
 * disabled and takes hold again when enabled. The phases run in order on one body, each from the
 * state the last one left.
 */
#include "engine/physics/target_joint2d.h"

#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace {

using namespace physics_test;
using ink::Vec2;

TEST(TargetJoint2D, PullsItsBodyToTheTargetWhileEnabled) {
  ink::Engine engine;
  ink::GameObject* g = Object("Bee", {0, 2});
  auto* rb = Body(g);
  // With no gravity at first, the joint alone moves the body.
  rb->gravityScale = 0;
  g->AddComponent<ink::CircleCollider2D>()->radius = 0.1f;
  auto* joint = g->AddComponent<ink::TargetJoint2D>();
  EXPECT_EQ(joint->target, (Vec2{0, 2})) << "starts where the body is";
  engine.RunFrames(30);
  EXPECT_NEAR(g->transform.position().x, 0, 1e-4f) << "a fresh joint does not yank";

  joint->target = {3, 2};
  engine.RunSeconds(2);
  EXPECT_NEAR(g->transform.position().x, 3, 0.05f);
  EXPECT_NEAR(g->transform.position().y, 2, 0.05f);

  // Off, the body is left alone: with gravity back it falls.
  joint->SetEnabled(false);
  rb->gravityScale = 1;
  engine.RunSeconds(1);
  EXPECT_LT(g->transform.position().y, 0);
  joint->SetEnabled(true);
  joint->target = {3, 2};
  engine.RunSeconds(2);
  // The tolerance is four times the 0.05 used without gravity, leaving room for the body's weight
  // on the joint.
  EXPECT_NEAR(g->transform.position().y, 2, 0.2f) << "on again, it holds the body up against gravity";
}

}  // namespace
