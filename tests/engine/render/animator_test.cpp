/*
 * Plays small JSON clips on a two-node object and checks the pose the Animator writes into
 * transforms and the sprite renderer. The fixture builds a Bee with a child Wing, and the clip
 * tracks find their node by its path from the Bee. Time advances only through engine.Frame, so
 * each expected value follows from the seconds passed to it. The last test needs no scene objects
 * and checks the parser's error texts.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A clip that fails to parse makes the calling test fail with the parser's own message, and the
// null pointer is still returned.
std::shared_ptr<ink::AnimatorController> Controller(const std::string& text) {
  std::string error;
  auto c = ink::AnimatorController::FromJson(ink::Json::parse(text), "Anim/Test", error);
  EXPECT_NE(c, nullptr) << error;
  return c;
}

// idle swings the wing from 0 to 90 degrees and back within a second. fly has one track for each
// other kind of value; an empty path means the animated object itself. Its last track names a node
// the scene does not have, so playing fly also shows that such a track does no harm to the others.
const char* kBee = R"({
  "defaultState": "idle",
  "states": {
    "idle": {"length": 1, "loop": true, "tracks": [
      {"path": "Wing", "property": "rotation", "keys": [[0, 0], [0.5, 90], [1, 0]]}]},
    "fly": {"length": 1, "loop": false, "tracks": [
      {"path": "", "property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
      {"path": "Wing", "property": "scale", "keys": [[0, 1], [1, [2, 3]]]},
      {"path": "Wing", "property": "sprite", "keys": [[0, "Art/Samples/Circle"], [0.5, "Art/Samples/Star"]]},
      {"path": "Wing", "property": "color", "keys": [[0, "#ffffff"], [1, "#00000000"]]},
      {"path": "Missing/Node", "property": "active", "keys": [[0, false]]}]}
  }})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bee = engine.CreateObject("Bee");
    // The z of 5 is there to be kept: the position keys of fly give only x and y.
    bee->transform.SetPosition({0, 0, 5});
    wing = engine.CreateObject("Wing");
    wing->transform.SetParent(&bee->transform);
    wingRenderer = wing->AddComponent<ink::SpriteRenderer>();
    animator = bee->AddComponent<ink::Animator>();
    // Set before any frame runs, since the default state is started from the controller during the
    // first one.
    animator->controller = Controller(kBee);
  }
  ink::Engine engine;
  ink::GameObject* bee = nullptr;
  ink::GameObject* wing = nullptr;
  ink::SpriteRenderer* wingRenderer = nullptr;
  ink::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateStartsAndLoops) {
  engine.Frame(0.1);  // Start, then the first frame plays the default state
  EXPECT_EQ(animator->currentState(), "idle");
  // The 0.1 s of the first frame does not count towards the clip. At 0.25 s the wing is halfway
  // between the keys at 0 and 0.5, so 45 degrees.
  engine.Frame(0.25);
  EXPECT_NEAR(wing->transform.localRotation(), 45, 1e-3f);
  engine.Frame(1.0);  // 1.25 s wraps to 0.25 s
  EXPECT_NEAR(wing->transform.localRotation(), 45, 1e-3f);
}

TEST_F(AnimatorTest, PlayInterpolatesEveryKindOfKeyAndHoldsTheEnd) {
  engine.Frame(0.01);
  animator->Play("fly");
  EXPECT_EQ(animator->currentState(), "fly");
  // No frame has run since Play, so Play itself must apply the keys at time 0.
  EXPECT_EQ(wingRenderer->sprite, ink::LoadAsset<ink::Sprite>("Art/Samples/Circle")) << "posed at once";
  engine.Frame(0.5);
  // Halfway through the one-second clip, x is between 0 and 2 and y between 0 and 4.
  EXPECT_NEAR(bee->transform.localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(bee->transform.localPosition().y, 2, 1e-4f);
  EXPECT_NEAR(bee->transform.localPosition().z, 5, 1e-4f) << "2D keys keep the node's z";
  // The first scale key is the single number 1, which stands for both axes, so y runs from 1 to 3
  // and is 2 here.
  EXPECT_NEAR(wing->transform.localScale().y, 2, 1e-4f);
  // "#ffffff" has no alpha digits and counts as opaque, so alpha runs from 1 to 0.
  EXPECT_NEAR(wingRenderer->color.a, 0.5f, 1e-3f);
  EXPECT_EQ(wingRenderer->sprite, ink::LoadAsset<ink::Sprite>("Art/Samples/Star")) << "sprites step";
  engine.Frame(3);
  EXPECT_NEAR(bee->transform.localPosition().x, 2, 1e-4f) << "a state that does not loop holds its end";
  animator->Play("fly");
  // A restart would put x at about 0.2 after this frame instead of 2.
  engine.Frame(0.1);
  EXPECT_NEAR(bee->transform.localPosition().x, 2, 1e-4f) << "playing the current state lets it run on";

  animator->speed = 2;
  animator->Play("idle");
  // At double speed 0.125 s of frame time is 0.25 s of the clip, again 45 degrees.
  engine.Frame(0.125);
  EXPECT_NEAR(wing->transform.localRotation(), 45, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateWarnsOnceAndChangesNothing) {
  engine.Frame(0.01);
  animator->Play("fly");
  engine.Frame(0.25);
  ink::Vec3 before = bee->transform.localPosition();
  ink::LogCapture log;
  animator->Play("dance");
  animator->Play("dance");
  // A frame of zero length updates everything without moving the clip on, so the position can be
  // compared exactly.
  engine.Frame(0.0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, ink::LogLevel::Warning);
  EXPECT_EQ(animator->currentState(), "fly");
  EXPECT_EQ(bee->transform.localPosition(), before);
}

TEST(AnimatorController, BrokenClipsAreReported) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"states": {"a": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})", "unknown property \"wobble\""},
      {R"({"states": {"a": {"tracks": [{"property": "rotation", "keys": []}]}}})", "at least one"},
      {R"({"states": {"a": {"tracks": [{"property": "rotation", "keys": [[0]]}]}}})", "expected [time, value]"},
      {R"({"states": {"a": {"tracks": [{"property": "sprite", "keys": [[0, "Art/Samples/None"]]}]}}})",
       "cannot be loaded"},
      {R"({"states": {"a": {"length": -1, "tracks": []}}})", "\"length\" must be 0 to 3600 seconds"},
      {R"({"defaultState": "b", "states": {"a": {"tracks": []}}})", "names no state"},
  };
  ink::Engine engine;
  ink::LogCapture quiet;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ink::AnimatorController::FromJson(ink::Json::parse(c.text), "Anim/Broken", error), nullptr) << c.text;
    // Only a part of the message is compared, so the rest of its wording may change freely.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
