/*
 * Plays small JSON levels through the game scene harness and checks what the level's controller
 * does when a level opens, when the stroke ends and when dogs are hit. The fixture writes the
 * effect prefabs and one shared layout; tests that need another layout write their own level
 * before playing it. WriteLevel counts levels from 1 while Play counts from 0, so Play(0) opens
 * level 1. Delayed outcomes are reached by running the engine for a stretch of game time and then
 * reading the game stage.
 */
#include "flow/LevelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "support/GameSceneHarness.h"

// One list for the probe and the test's own handler, so their relative order can be compared. It
// is global and outlives a test, so a test that reads it clears it first.
std::vector<std::string> g_calls;

// Stands in for a dog: appends its handler to the level's list when it wakes.
class DogProbe : public ink::Component {
  INK_COMPONENT(DogProbe)
 public:
  // Filled from the level's JSON through the field named in Reflect. Awake dereferences it, so it
  // has to be linked before the component wakes.
  ink::Ref<LevelController> lvController;
  Connection strokeDone;
  void Awake() override {
    strokeDone = lvController->OnDrawComplete.Connect([] { g_calls.push_back("dog"); });
  }
};
INK_REGISTER(DogProbe)
void DogProbe::Reflect(ink::TypeBuilder<DogProbe>& t) { t.Field("lvController", &DogProbe::lvController); }

namespace {

// The path "." names the level's root object, which carries the LevelController.
constexpr const char* kLevelWithDogProbe =
    R"({"name": "Level", "components": [{"type": "LevelController", "LineLenghLimit": 10}],
        "children": [{"name": "Dog", "components": [{"type": "DogProbe", "lvController": "."}]}]})";

// DogA and DogB are bare named objects without a Player, enough for HitFX to act on. DogA sits
// away from the origin, at (1, 2), so an explosion left at the origin would fail the position
// check.
constexpr const char* kLevelWithEffects =
    R"({"name": "Level",
        "components": [{"type": "LevelController", "LineLenghLimit": 10, "hint": "Hint",
                        "ExplosionFX": {"template": "Prefabs/Boom"},
                        "borderLeft": {"template": "Prefabs/BorderL"},
                        "borderRight": {"template": "Prefabs/BorderR"}}],
        "children": [{"name": "Hint"}, {"name": "DogA", "position": [1, 2]}, {"name": "DogB"}]})";

class LevelControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.WriteFile("prefabs/Boom.json", R"({"name": "Boom"})");
    scene.WriteFile("prefabs/BorderL.json", R"({"name": "BorderL"})");
    scene.WriteFile("prefabs/BorderR.json", R"({"name": "BorderR"})");
    for (int n : {1, 4}) scene.WriteLevel(n, kLevelWithEffects);
  }
  // Searches the level loaded at the moment of the call and dereferences the result at once, so
  // the name must exist. Where a child may rightly be absent, call Find directly and compare with
  // nullptr.
  ink::GameObject* Child(const std::string& name) { return scene.gm->CurrentLevel()->transform.Find(name)->gameObject(); }
  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};
};

TEST_F(LevelControllerTest, OnlyTheFirstLevelShowsItsHintAtOnce) {
  scene.Play(0);
  EXPECT_TRUE(Child("Hint")->activeSelf());
  // Play(3) opens level 4, which has the same text as level 1, so only the level's number can
  // account for the hidden hint.
  scene.Play(3);
  EXPECT_FALSE(Child("Hint")->activeSelf());
  scene.Level()->ShowHint();
  EXPECT_TRUE(Child("Hint")->activeSelf());
}

TEST_F(LevelControllerTest, BordersSitAtTheScreenCornerMirrored) {
  // The borders are already in place when Play returns, so the main camera has to exist before it.
  ink::GameObject* cam = scene.engine.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition({0, 0, -10});
  cam->AddComponent<ink::Camera>();
  scene.Play(0);
  // The pixel (width, height) turned into a world point. BorderL takes its x as it is and BorderR
  // takes it negated: a corner at x 3 would put them at 3 and -3, both at the same height.
  const ink::Vec3 corner = ink::Camera::main()->ScreenToWorldPoint(
      {static_cast<float>(ink::Screen::width()), static_cast<float>(ink::Screen::height()), 0});
  const ink::Vec3 left = Child("BorderL")->transform.localPosition();
  const ink::Vec3 right = Child("BorderR")->transform.localPosition();
  EXPECT_FLOAT_EQ(left.x, corner.x);
  EXPECT_FLOAT_EQ(left.y, corner.y);
  EXPECT_FLOAT_EQ(right.x, -corner.x);
  EXPECT_FLOAT_EQ(right.y, corner.y);
}

TEST_F(LevelControllerTest, StrokeCompleteWithoutHivesStillRunsTheCallbacksInOrder) {
  g_calls.clear();
  scene.WriteLevel(2, kLevelWithDogProbe);
  scene.Play(1);
  // This is the game's signal, not the level's OnDrawComplete that the probe listens to. The
  // expected order therefore rests on which signal OnStrokeComplete raises first, not on who
  // subscribed first.
  const Connection game = scene.gm->OnDrawCompleted.Connect([] { g_calls.push_back("game"); });
  scene.Level()->OnStrokeComplete();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"dog", "game"}));
  EXPECT_TRUE(scene.gm->IsDrawnCompleted());
}

TEST_F(LevelControllerTest, HitEffectLosesHalfASecondLaterOncePerLevel) {
  scene.Play(0);
  scene.Level()->OnStrokeComplete();
  ink::GameObject* dogA = Child("DogA");
  scene.Level()->HitFX(dogA);
  // A second hit while the first loss is still pending; the routine count below shows that it adds
  // no second result.
  scene.Level()->HitFX(Child("DogB"));
  // The dog is switched off at once but not destroyed, so its position can still be compared with
  // the explosion's.
  EXPECT_FALSE(dogA->activeSelf());
  ink::Transform* boom = scene.gm->CurrentLevel()->transform.Find("Boom");
  ASSERT_NE(boom, nullptr);
  EXPECT_FLOAT_EQ(boom->position().x, dogA->transform.position().x);
  EXPECT_FLOAT_EQ(boom->localScale().x, 0.8f);
  // The checks at 0.45 s and 0.55 s bracket the half-second delay from both sides.
  scene.engine.RunSeconds(0.45);
  EXPECT_EQ(scene.gm->gameStage, GameStage::playing);
  scene.engine.RunSeconds(0.1);
  EXPECT_EQ(scene.gm->gameStage, GameStage::lose);
  EXPECT_EQ(scene.engine.RoutineCount(scene.nav), 1u);  // one result routine
  EXPECT_EQ(scene.gm->CurrentLevel()->transform.Find("Boom"), nullptr);
}

TEST_F(LevelControllerTest, LeavingTheLevelCancelsThePendingLoss) {
  scene.Play(0);
  scene.Level()->OnStrokeComplete();
  scene.Level()->HitFX(Child("DogA"));
  scene.engine.RunSeconds(0.2);
  // The level goes 0.2 s into the half-second wait. The extra second runs well past the time the
  // loss was due, so a loss that outlived its level would show in the stage.
  scene.gm->DestroyOldLevel();
  scene.engine.RunSeconds(1);
  EXPECT_EQ(scene.gm->gameStage, GameStage::playing);
}

TEST_F(LevelControllerTest, BombChainExplodesEveryDogAndTheBeesAndLosesOnce) {
  scene.WriteLevel(3, R"({"name": "Level",
      "components": [{"type": "LevelController", "LineLenghLimit": 10, "player": ["DogA", "DogB"],
                      "ExplosionFX": {"template": "Prefabs/Boom"}}],
      "children": [
        {"name": "DogA", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                                                           {"type": "Player", "lvController": "."}]},
        {"name": "DogB", "position": [1, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                                                          {"type": "Player", "lvController": "."}]}]})");
  scene.Play(2);
  LevelController* lc = scene.Level();
  ASSERT_EQ(lc->GetAllPlayer().size(), 2u);
  lc->OnStrokeComplete();
  // Both dogs are declared Static in the level's text, so a Dynamic body here can only come from
  // the end of the stroke.
  for (Player* dog : lc->GetAllPlayer())
    EXPECT_EQ(dog->GetComponent<ink::Rigidbody2D>()->bodyType, ink::RigidbodyType2D::Dynamic);

  // The bee is created outside the level's tree and handed to the game manager, yet the blast must
  // switch it off along with the dogs.
  ink::GameObject* bee = scene.engine.CreateObject("Bee");
  scene.gm->AddBee(bee);
  lc->DesTroyAll();
  EXPECT_FALSE(Child("DogA")->activeSelf());
  EXPECT_FALSE(Child("DogB")->activeSelf());
  EXPECT_FALSE(bee->activeSelf());
  // Every explosion is named "Boom", so scale tells them apart: two small ones for the two dogs,
  // and one larger than 2 at x 0, midway between the dogs at -1 and 1.
  int small = 0, big = 0;
  for (int i = 0; i < lc->transform().childCount(); ++i) {
    ink::Transform* t = lc->transform().GetChild(i);
    if (t->gameObject()->name != "Boom") continue;
    if (t->localScale().x > 2) {
      ++big;
      EXPECT_NEAR(t->position().x, 0.0f, 1e-5);
    } else {
      ++small;
    }
  }
  EXPECT_EQ(small, 2);
  EXPECT_EQ(big, 1);
  scene.engine.RunSeconds(0.6);
  EXPECT_EQ(scene.gm->gameStage, GameStage::lose);
  EXPECT_EQ(scene.engine.RoutineCount(scene.nav), 1u);  // one result routine
  EXPECT_EQ(lc->transform().Find("Boom"), nullptr);
}

}  // namespace
