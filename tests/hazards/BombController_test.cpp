/*
 * Plays a bomb between two dogs and checks both ways it goes off: the countdown that starts when
 * the stroke ends, and the touch of an enemy. It also checks how drawn bodies protect: one
 * standing in the way of a single dog spares both, and one touching the bomb during its blast
 * calls the blast off. Harm is read from the dogs' faces, and time advances only as the tests run
 * frames.
 */
#include "hazards/BombController.h"

#include <gtest/gtest.h>

#include "characters/Player.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace {

// Two dogs at x -2 and 2 on the ground, a bomb between them at x 0.
class BombTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.PlayLevel(PlayScene::Level(
        {{-2.5f, -4.65f}, {2.5f, -4.65f}},
        {{{"template", "Prefabs/Ground"}, {"name", "Ground"}, {"position", {0, -6.2}}, {"scale", {9, 2, 1}}},
         {{"template", "Prefabs/Bomb"}, {"name", "Bomb"}, {"position", {0, -4.8}},
          {"components", {{{"type", "BombController"}, {"lvController", "."}}}}}},
        {{"ExplosionFX", {{"template", "Prefabs/Explosion"}}}}));
    bomb = scene.Find("Bomb")->GetComponent<BombController>();
    dogs = {scene.Find("Dog")->GetComponent<Player>(), scene.Find("Dog2")->GetComponent<Player>()};
  }
  // A hurt dog turns worried and the level's explosion takes it away.
  std::vector<bool> Hurt() const {
    return {dogs[0]->status == FaceStatus::worried, dogs[1]->status == FaceStatus::worried};
  }
  std::string Label() { return bomb->text->text; }
  // A static drawn body standing upright at world x.
  ink::GameObject* Shield(float x) {
    ink::GameObject* g = scene.engine().CreateObject("Shield");
    g->tag = "drawingobject";
    g->transform.SetPosition({x, -3.0f, 0});
    g->AddComponent<ink::BoxCollider2D>()->size = {0.2f, 3.0f};
    return g;
  }
  // Runs to the blast check and answers whether each dog was hurt.
  std::vector<bool> Blast() {
    scene.Level()->OnStrokeComplete();
    // About 5 s for the countdown, then 0.3 s for the blast check, the same wait the countdown
    // test uses once it has seen the blast begin.
    scene.Seconds(5.1 + 0.3);
    return Hurt();
  }
  PlayScene scene;
  BombController* bomb = nullptr;
  std::vector<Player*> dogs;
};

TEST_F(BombTest, CountsDownFromFiveToZeroThenBlastsEveryUnshieldedDog) {
  EXPECT_FALSE(bomb->isCountdown);
  scene.Level()->OnStrokeComplete();
  scene.Frames(1);
  EXPECT_TRUE(bomb->isCountdown);
  EXPECT_EQ(Label(), "5");
  bool sawZero = false, sawBlast = false;
  // Stops after 360 frames, 6 s at 60 a second, so a bomb that never goes off fails the checks
  // below instead of hanging the test. The label is sampled after each frame because the zero may
  // be gone once the blast begins.
  for (int i = 0; i < 60 * 6 && !sawBlast; ++i) {
    scene.Frames(1);
    if (Label() == "0") sawZero = true;
    sawBlast = bomb->isExploding;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawBlast);
  EXPECT_FALSE(bomb->text->enabled());
  scene.Seconds(0.3);
  EXPECT_FALSE(bomb->isExploding);
  EXPECT_EQ(Hurt(), (std::vector<bool>{true, true}));
  for (Player* dog : dogs) EXPECT_FALSE(dog->gameObject()->activeSelf());
}

TEST_F(BombTest, OneShieldedDogProtectsThemAll) {
  Shield(1.0f);  // between the bomb and the second dog only
  EXPECT_EQ(Blast(), (std::vector<bool>{false, false}));
}

TEST_F(BombTest, DrawnBodyTouchingTheBlastDefusesItAndStopsEveryTween) {
  scene.Level()->OnStrokeComplete();
  while (!bomb->isExploding) scene.Frames(1);
  ink::GameObject* other = scene.engine().CreateObject("Spinner");
  // A two-second tween on an object unrelated to the bomb. It cannot have finished by itself when
  // the count is read, so a count of 0 means the touch stopped other objects' tweens too.
  ink::DOMoveX(other->transform, 5.0f, 2.0f);
  ink::GameObject* shield = Shield(0.3f);
  // The contact is passed straight to the handler, so it lands exactly while isExploding is set,
  // without waiting for a physics step.
  bomb->OnCollisionEnter2D(
      ink::Collision2D(shield->GetComponent<ink::Collider2D>(), bomb->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  EXPECT_EQ(ink::Tweens::Count(), 0);
  scene.Seconds(0.5);
  EXPECT_TRUE(bomb->isExploding);  // the blast check never ran
  EXPECT_EQ(scene.gm()->gameStage, GameStage::playing);
}

TEST_F(BombTest, AnEnemyTouchingItSetsOffTheLevelsBigExplosion) {
  ink::GameObject* enemy = scene.engine().CreateObject("Enemy");
  enemy->tag = "enemy";
  auto* c = enemy->AddComponent<ink::CircleCollider2D>();
  // The stroke is never completed here, so the countdown plays no part and the loss must come from
  // this touch.
  bomb->OnCollisionEnter2D(ink::Collision2D(c, bomb->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  EXPECT_FALSE(bomb->GetComponent<ink::CircleCollider2D>()->enabled());
  scene.Seconds(0.6);
  EXPECT_EQ(scene.gm()->gameStage, GameStage::lose);
}

}  // namespace
