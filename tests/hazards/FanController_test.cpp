/*
 * Plays a fan that blows to the left and checks that its wind stays hidden and its force idle
 * until the stroke ends, after which a drawn body is pushed and the gust rises as it fades.
 */
#include "hazards/FanController.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "hazards/HazardTestLevel.h"

TEST(FanController, BlowsTheDrawnBodyAndItsBodiesOnlyAfterTheStroke) {
  PlayScene scene;
  hazard_test::Play(scene, {hazard_test::Thing("Fan", "Fan", {3, -4.6f}, "FanController", {{"force", {-20, 0}}})});
  auto* fan = scene.Find("Fan")->GetComponent<FanController>();
  ink::GameObject* wind = scene.Find("Fan")->transform.Find("Wind")->gameObject();
  EXPECT_FALSE(wind->activeSelf());

  ink::GameObject* drawn = scene.engine().CreateObject("Drawn");
  // Without gravity the body stays where it is put, so its later speed to the left comes from the
  // fan.
  drawn->AddComponent<ink::Rigidbody2D>()->gravityScale = 0;
  drawn->AddComponent<ink::CircleCollider2D>();
  drawn->transform.SetPosition({0, 2, 0});
  // The body is not part of the level; registering it with the game manager makes it count as
  // drawn.
  scene.gm()->AddDrawObject(drawn);
  scene.Seconds(0.5);
  EXPECT_FLOAT_EQ(drawn->transform.position().x, 0.0f);

  scene.Level()->OnStrokeComplete();
  EXPECT_TRUE(fan->isDrawComplete);
  EXPECT_TRUE(wind->activeSelf());
  scene.Seconds(0.1);
  EXPECT_LT(wind->GetComponent<ink::SpriteRenderer>()->color.a, 0.9f);  // the gust fades
  scene.Seconds(0.4);
  EXPECT_LT(drawn->GetComponent<ink::Rigidbody2D>()->velocity.x, -1.0f);
  EXPECT_GT(wind->transform.localPosition().y, 1.0f);  // the gust rises
}
