/*
 * Runs the transform tweens on a real engine and reads the results back from the transform. Each
 * test builds a fresh fixture, starts tweens, advances a number of frames and compares position,
 * rotation or scale at half-time or at the end. Frame counts stand for time at 60 frames a second,
 * so 0.5 seconds is 30 frames. Several tweens often share one transform, which shows that they
 * leave each other's axes and properties alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace {

using ink::Vec3;

// The engine is declared first because the initialisers below it create their objects through it.
// The two objects start unrelated; a test that needs a hierarchy calls SetParent itself.
struct TransformFixture {
  ink::Engine engine;
  ink::GameObject* parent = engine.CreateObject("parent");
  ink::GameObject* box = engine.CreateObject("box");
  ink::Transform& t = box->transform;
};

TEST(TransformTweens, MoveAndScaleEachAxisSideBySide) {
  TransformFixture f;
  f.parent->transform.SetPosition(Vec3(10, 0, 0));
  f.t.SetParent(&f.parent->transform, false);
  f.t.SetLocalPosition(Vec3(1, 1, 0));
  ink::DOMoveX(f.t, 20, 0.5f).SetEase(ink::Ease::Linear);  // world x
  ink::DOLocalMoveY(f.t, 5, 1.0f);
  ink::DOScaleX(f.t, 3, 0.5f);
  ink::DOScaleY(f.t, 0.5f, 0.5f);
  f.engine.RunFrames(15);
  // World x starts at 10 + 1 = 11, so half of the 30 linear frames gives 11 + 9 / 2 = 15.5.
  EXPECT_NEAR(f.t.position().x, 15.5f, 1e-3);
  // 75 frames in all, enough for the one-second move in local y as well as the half-second tweens.
  f.engine.RunFrames(60);
  EXPECT_NEAR(f.t.position().x, 20, 1e-4);
  EXPECT_NEAR(f.t.localPosition().y, 5, 1e-4);
  EXPECT_EQ(f.t.localScale(), Vec3(3, 0.5f, 1));

  ink::DOMove(f.t, Vec3(0, 0, 0), 0.2f);
  ink::DOScale(f.t, 2, 0.2f);
  ink::DOLocalMove(f.parent->transform, Vec3(0, 3, 0), 0.2f);
  f.engine.RunFrames(12);
  EXPECT_EQ(f.t.localScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(f.parent->transform.position().y, 3, 1e-5);
  EXPECT_EQ(ink::Tweens::CountFor(f.box), 0);
}

TEST(TransformTweens, RotateShortestWayOrFullTurn) {
  struct Case {
    float from, to;
    ink::RotateMode mode;
    float mid;  // turned by half-time, degrees from `from`
  };
  // Fast takes the shorter way round: 10 to 350 is -20 degrees, so -10 by half-time. FastBeyond360
  // takes the plain difference: 350 to 10 is -340, so -170.
  const Case cases[] = {
      {350, 10, ink::RotateMode::Fast, 10},
      {10, 350, ink::RotateMode::Fast, -10},
      {0, 360, ink::RotateMode::Fast, 0},
      {0, 360, ink::RotateMode::FastBeyond360, 180},
      {350, 10, ink::RotateMode::FastBeyond360, -170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    TransformFixture f;
    f.t.SetRotation(c.from);
    ink::DORotate(f.t, c.to, 1.0f, c.mode).SetEase(ink::Ease::Linear);
    f.engine.RunFrames(30);
    EXPECT_NEAR(ink::math::DeltaAngle(c.from, f.t.rotation()), c.mid, 1e-2);
    // DeltaAngle cannot tell 0 from 360, so the raw difference is checked too: going from 350 to
    // 10 the rotation must read 360 at half-time, not 0.
    EXPECT_NEAR(f.t.rotation() - c.from, c.mid, 1e-2) << "turns continuously, no wrap";
    f.engine.RunFrames(30);
    // Compared as an angle, since a turn from 350 that runs on to 370 has arrived at 10 just as
    // well.
    EXPECT_NEAR(ink::math::DeltaAngle(f.t.rotation(), c.to), 0, 1e-3);
  }
  TransformFixture f;  // local rotation under a turned parent
  f.parent->transform.SetRotation(90);
  f.t.SetParent(&f.parent->transform, false);
  ink::DOLocalRotate(f.t, 45, 0.1f);
  f.engine.RunFrames(6);
  EXPECT_NEAR(f.t.localRotation(), 45, 1e-4);
  EXPECT_NEAR(f.t.rotation(), 135, 1e-4);
}

TEST(TransformTweens, ShakeStaysWithinStrengthAndEndsAtTheStart) {
  struct Case {
    Vec3 strength;
    int vibrato;
    float randomness;
    bool snapping;
    bool fadeOut;
  };
  const Case cases[] = {
      {Vec3(0.1f, 0.1f, 0), 10, 20, false, true},
      {Vec3(15, 15, 0), 50, 90, false, true},
      {Vec3(2, 0.5f, 1), 40, 180, false, false},
      {Vec3(15, 15, 0), 50, 90, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength.x << " vibrato " << c.vibrato);
    TransformFixture f;
    const Vec3 start(100, 200, 5);
    f.t.SetLocalPosition(start);
    int completions = 0;
    ink::DOShakePosition(f.t, 0.3f, c.strength, c.vibrato, c.randomness, c.snapping, c.fadeOut)
        .OnComplete([&] { ++completions; });
    float furthest = 0;
    // 0.3 seconds is 18 frames, so the loop ends on the very frame that completes the shake.
    for (int i = 0; i < 18; ++i) {
      f.engine.Frame();
      Vec3 d = f.t.localPosition() - start;
      EXPECT_LE(std::abs(d.x), c.strength.x + 1e-4f);
      EXPECT_LE(std::abs(d.y), c.strength.y + 1e-4f);
      EXPECT_LE(std::abs(d.z), c.strength.z + 1e-4f);
      // The start has whole coordinates, so a snapped position must also lie a whole number of
      // units away from it.
      if (c.snapping) {
        EXPECT_EQ(d.x, std::round(d.x));
      }
      furthest = std::max(furthest, d.Length());
      if (i < 17) {
        EXPECT_EQ(completions, 0);
      }
    }
    // Without a lower limit, a shake that never moved the object would pass the bounds above.
    EXPECT_GT(furthest, 0.2f * c.strength.Length()) << "it does shake";
    EXPECT_EQ(f.t.localPosition(), start);
    EXPECT_EQ(completions, 1);
  }
}

TEST(TransformTweens, FloatShakeLeavesZAndKillsByTransform) {
  TransformFixture f;
  f.t.SetLocalPosition(Vec3(0, 0, -3));
  ink::DOShakePosition(f.t, 1.0f, 0.5f);
  ink::DOScale(f.t, 2, 1.0f);
  f.engine.RunFrames(10);
  EXPECT_EQ(f.t.localPosition().z, -3);
  EXPECT_NE(f.t.localPosition(), Vec3(0, 0, -3));
  // Both tweens are far from done after 10 of their 60 frames. Passing true completes them instead
  // of leaving them where they are, and the result counts the shake and the scale.
  EXPECT_EQ(ink::DOKill(f.t, true), 2);
  EXPECT_EQ(f.t.localPosition(), Vec3(0, 0, -3)) << "a completed shake rests at its start";
  EXPECT_EQ(f.t.localScale(), Vec3(2, 2, 2));
}

}  // namespace
