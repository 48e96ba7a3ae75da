/*
 * Checks how the dog reacts to touches, which skin it wears and where bees aim around it. Touches
 * are made by calling OnCollisionEnter2D with a tagged collider. The face, the vibration and the
 * loss cause change at once, while the stage turns to lose only half a second later, so the tests
 * advance the scene in between.
 */
#include "characters/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/platform/requests.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "hazards/BombController.h"

namespace {

// A collider tagged `tag` (with a bomb when the tag is "bomb") to touch the dog with.
ink::Collider2D* Toucher(ink::Engine& engine, const std::string& tag) {
  // The object is named after its tag.
  ink::GameObject* g = engine.CreateObject(tag);
  g->tag = tag;
  if (tag == "bomb") g->AddComponent<BombController>();
  return g->AddComponent<ink::CircleCollider2D>();
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Prefs::SetInt(Data::IS_VIBRATE_ON, 1);
    // The record is kept outside the scene, so vibrations from an earlier test would otherwise be
    // counted here.
    ink::Platform::ClearRecordedRequests();
    scene.PlayLevel(PlayScene::Level({{0, 0}}, nlohmann::json::array(),
                                     {{"ExplosionFX", {{"template", "Prefabs/Explosion"}}}}));
    dog = scene.Find("Dog")->GetComponent<Player>();
    hitbox = scene.Find("Hitbox")->GetComponent<ink::Collider2D>();
  }
  // One touch: the toucher meets both of the dog's circles, body and hitbox.
  void Touch(const std::string& tag) {
    // Both calls pass the same toucher. Tests expect one vibration from the pair, so the dog must
    // not react twice to one object.
    ink::Collider2D* other = Toucher(scene.engine(), tag);
    dog->OnCollisionEnter2D(ink::Collision2D(other, dog->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
    dog->OnCollisionEnter2D(ink::Collision2D(other, hitbox, {0, 0}, {0, 0}));
  }
  std::string Face() const { return dog->animator->currentState(); }
  int Vibrations() const { return ink::Platform::RecordedRequests().vibrations; }
  GameStage Stage() { return scene.gm()->gameStage; }

  PlayScene scene;
  Player* dog = nullptr;
  ink::Collider2D* hitbox = nullptr;
};

TEST_F(PlayerTest, BeeTouchCriesVibratesAndLosesHalfASecondLaterOnce) {
  EXPECT_EQ(Face(), "idle");
  Touch("bee");
  EXPECT_EQ(Face(), "cry_2");
  EXPECT_EQ(dog->status, FaceStatus::hit);
  EXPECT_TRUE(dog->isLose);
  EXPECT_EQ(Vibrations(), 1);
  scene.Seconds(0.2);
  Touch("bee");  // a second bee within the half second: the face and buzz again
  EXPECT_EQ(Vibrations(), 2);
  // 0.45 s after the first touch the level is still being played; at 0.55 s it is lost. The second
  // bee, at 0.2 s, does not restart the wait, or the loss would come at 0.7 s.
  scene.Seconds(0.25);
  EXPECT_EQ(Stage(), GameStage::playing);
  scene.Seconds(0.1);
  EXPECT_EQ(Stage(), GameStage::lose);
  // Runs past 0.7 s, when a second loss from the later bee would have fallen due.
  scene.Seconds(0.5);
  EXPECT_EQ(Stage(), GameStage::lose);
}

// What touched the dog first is the cause the lose panel names.
TEST(PlayerLossCause, TheFirstHarmfulTouchNamesTheCause) {
  struct Case {
    std::vector<std::string> touches;
    LossCause want;
  };
  // In the last case the wall is harmless and sets no cause, the thorn sets Spikes, and the bee
  // that follows does not replace it.
  const std::vector<Case> cases = {{{"bee"}, LossCause::Bees},           {{"enemy"}, LossCause::Saw},
                                   {{"thorn"}, LossCause::Spikes},       {{"spider"}, LossCause::Spider},
                                   {{"exploding bomb"}, LossCause::Bomb}, {{"Wall", "thorn", "bee"}, LossCause::Spikes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touches.back());
    // A new scene for each case, since the first cause reported in a scene stays.
    PlayScene scene;
    scene.PlayLevel(PlayScene::Level({{0, 0}}, nlohmann::json::array(), {{"ExplosionFX", {{"template", "Prefabs/Explosion"}}}}));
    auto* dog = scene.Find("Dog")->GetComponent<Player>();
    for (const std::string& tag : c.touches) {
      // "exploding bomb" is not a tag: it stands for a bomb whose isExploding is set before the
      // touch.
      const bool exploding = tag == "exploding bomb";
      ink::Collider2D* other = Toucher(scene.engine(), exploding ? "bomb" : tag);
      if (exploding) other->GetComponent<BombController>()->isExploding = true;
      dog->OnCollisionEnter2D(ink::Collision2D(other, dog->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
    }
    // No time has passed since the touch, so the cause is recorded at once and not with the
    // delayed change of stage.
    EXPECT_TRUE(scene.gm()->lossReported);
    EXPECT_EQ(scene.gm()->lossCause, c.want);
  }
}

TEST_F(PlayerTest, OnlyAnExplodingBombOrAnEnemyWorriesTheDog) {
  Touch("bomb");  // a bomb at rest only re-applies the face
  Touch("Wall");
  EXPECT_EQ(Face(), "idle");
  EXPECT_FALSE(dog->isLose);

  // Touch() cannot be used here, because the bomb must be exploding before it meets the dog.
  ink::Collider2D* bomb = Toucher(scene.engine(), "bomb");
  bomb->GetComponent<BombController>()->isExploding = true;
  dog->OnCollisionEnter2D(ink::Collision2D(bomb, dog->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  EXPECT_EQ(dog->status, FaceStatus::worried);
  EXPECT_EQ(Face(), "cry_1");
  scene.Frames(1);
  EXPECT_FALSE(dog->gameObject()->activeSelf());  // the level's explosion takes the dog
  // The loss still arrives although the dog that was touched is now inactive.
  scene.Seconds(0.6);
  EXPECT_EQ(Stage(), GameStage::lose);
}

TEST_F(PlayerTest, TouchesAfterTheOutcomeAndWithoutVibrationChangeLess) {
  // The level was loaded with vibration on, so this also shows that the setting is not fixed at
  // load.
  ink::Prefs::SetInt(Data::IS_VIBRATE_ON, 0);
  Touch("enemy");
  EXPECT_EQ(Vibrations(), 0);  // the setting is off: no buzz, the rest as usual
  EXPECT_EQ(dog->status, FaceStatus::worried);
  scene.Seconds(0.6);
  ASSERT_EQ(Stage(), GameStage::lose);
  // Put back to idle so that a bee touch that still counted would show as hit.
  dog->status = FaceStatus::idle;
  Touch("bee");
  EXPECT_EQ(dog->status, FaceStatus::idle);  // after the outcome nothing counts
}

TEST(PlayerSkin, StoredChoiceDressesTheDog) {
  // 3 and 4 are worn as stored; 7 and -1 are no skins and fall back to Skin0.
  const std::vector<std::pair<int, std::string>> cases = {
      {3, "Art/Ui/Dog/Skin3/Body"}, {4, "Art/Ui/Dog/Skin4/Body"}, {7, "Art/Ui/Dog/Skin0/Body"},
      {-1, "Art/Ui/Dog/Skin0/Body"}, {0, "Art/Ui/Dog/Skin0/Body"}};
  for (const auto& [skin, art] : cases) {
    PlayScene scene;
    // Must be stored before PlayLevel, which creates the dog.
    ink::Prefs::SetInt(Data::GAME_SKIN, skin);
    scene.PlayLevel(PlayScene::Level({{0, 0}}));
    ink::Transform* worn = scene.Find("Dog")->transform.Find("Skin/Body");
    ASSERT_NE(worn, nullptr) << skin;
    EXPECT_EQ(worn->gameObject()->GetComponent<ink::SpriteRenderer>()->sprite->assetPath, art) << skin;
  }
}

TEST_F(PlayerTest, AimingPointsSurroundTheDog) {
  const ink::Vec2 home = dog->FirstTarget();
  // The target is random, so it is drawn 20 times; each must lie in a ring around the dog, more
  // than 0.5 and less than 1.2 units from FirstTarget.
  for (int i = 0; i < 20; ++i) {
    const float d = ink::Distance(dog->RandomTarget(), home);
    EXPECT_GT(d, 0.5f);
    EXPECT_LT(d, 1.2f);
  }
}

}  // namespace
