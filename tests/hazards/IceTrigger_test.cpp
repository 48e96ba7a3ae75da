/*
 * Touches a block of ice with bodies of different tags and checks that "mousedraw" leaves it
 * whole, while "bee" cracks it at once and breaks it after a delay. Contacts go straight to the
 * collision handler, so no physics contact is needed.
 */
#include "hazards/IceTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"
#include "hazards/HazardTestLevel.h"

TEST(IceTrigger, MousedrawTouchLeavesItWholeAnyOtherBreaksItHalfASecondLater) {
  PlayScene scene;
  hazard_test::Play(scene, {hazard_test::Thing("Ice", "Ice", {0, 2})});
  auto* ice = scene.Find("Ice")->GetComponent<IceTrigger>();
  auto touch = [&](const std::string& tag) {
    ink::GameObject* g = scene.engine().CreateObject(tag);
    g->tag = tag;
    ice->OnCollisionEnter2D(
        ink::Collision2D(g->AddComponent<ink::CircleCollider2D>(), ice->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  };
  auto* box = ice->GetComponent<ink::BoxCollider2D>();
  auto* picture = ice->GetComponent<ink::SpriteRenderer>();
  touch("mousedraw");
  scene.Seconds(1.0);
  EXPECT_FALSE(ice->isTrigger);
  EXPECT_TRUE(box->enabled());
  touch("bee");
  EXPECT_TRUE(ice->isTrigger);
  EXPECT_EQ(picture->sprite->assetPath, "Art/Game/IceCracked");
  // The checks at 0.4 s and 0.6 s bracket the half-second delay: still solid at the first, gone at
  // the second.
  scene.Seconds(0.4);
  EXPECT_TRUE(box->enabled());
  scene.Seconds(0.2);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(picture->enabled());
  EXPECT_NE(scene.Find("IceShards"), nullptr);
}
