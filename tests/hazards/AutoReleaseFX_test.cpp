/*
 * Checks that an explosion is still there after 2.9 seconds and gone after 3.1.
 */
#include "hazards/AutoReleaseFX.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/resources.h"

TEST(AutoReleaseFX, EffectRemovesItselfAfterThreeSeconds) {
  ink::Engine engine;
  ink::GameObject* fx = engine.Instantiate(ink::Resources::Load("Prefabs/Explosion"));
  // The Ref turns false when its object is destroyed, where the plain pointer would dangle.
  ink::Ref<ink::GameObject> ref = fx;
  engine.RunSeconds(2.9);
  EXPECT_TRUE(ref);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(ref);
}
