/*
 * Runs tweens inside a real engine, frame by frame, and checks what they write, when they complete
 * and how they end. A test makes tweens through To, sets their options on the returned handle,
 * then steps the engine; the getter supplies the start, the setter receives the values, and the
 * completion callback is counted or noted. At 60 frames a second a time in seconds times 60 gives
 * the frame to check, so 0.5 is 30 frames. Tweens' counts and default ease are reached without
 * naming an engine, so they are not part of the fixture.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace {

// A component to aim a tween at, so that counting and killing by object can be checked for a
// target that is not the object itself.
class Painted : public ink::Component {
  INK_COMPONENT(Painted)
 public:
  float alpha = 1;
};
INK_REGISTER(Painted)
void Painted::Reflect(ink::TypeBuilder<Painted>&) {}

using ink::Ease;
using ink::LoopType;
using ink::TweenHandle;
using ink::Tweens::To;

// An engine at 60 frames a second and one object whose float `value` is tweened.
struct TweenFixture {
  // Must stay above box, whose initializer calls it: members are built in the order they are
  // declared.
  ink::Engine engine;
  ink::GameObject* box = engine.CreateObject("box");
  float value = 0;
  int writes = 0;
  int completions = 0;

  // The callbacks hold this fixture's address, so it must stay in place while the tween lives.
  // Linear is set explicitly to keep expected values independent of the default ease.
  TweenHandle Value(float end, float duration, Ease ease = Ease::Linear) {
    return To(
               box, [this] { return value; },
               [this](float v) {
                 value = v;
                 ++writes;
               },
               end, duration)
        .SetEase(ease)
        .OnComplete([this] { ++completions; });
  }
  // Runs frames until `frames` have passed in all, counted from the engine's start.
  void RunTo(std::int64_t frames) {
    while (engine.frameCount() < frames) engine.Frame();
  }
};

TEST(Tween, ReachesItsEndOnTheFrameItsDurationIsUp) {
  TweenFixture f;
  f.Value(10, 0.5f);
  f.RunTo(15);
  EXPECT_NEAR(f.value, 5, 1e-4);
  f.RunTo(29);
  EXPECT_LT(f.value, 10);
  EXPECT_EQ(f.completions, 0);
  f.RunTo(30);
  EXPECT_EQ(f.value, 10);
  EXPECT_EQ(f.completions, 1);
  f.RunTo(40);
  EXPECT_EQ(f.completions, 1);
  // One write for each of the 30 frames, the last of them the end value.
  EXPECT_EQ(f.writes, 30) << "no write after the end";
  EXPECT_EQ(ink::Tweens::Count(), 0);
}

TEST(Tween, MadeDuringAFrameCountsFromThatFrame) {
  TweenFixture f;
  std::int64_t completedOn = 0;
  f.engine.AddHook(ink::Phase::Input, 0, [&] {
    if (f.engine.frameCount() == 5)
      f.Value(1, 0.2f).OnComplete([&] { completedOn = f.engine.frameCount(); });
  });
  f.RunTo(20);
  // The frame that makes the tween adds no progress: 0.2 seconds are 12 frames, counted from frame
  // 6 to frame 17.
  EXPECT_EQ(completedOn, 5 + 12);
}

TEST(Tween, UsesTheConfigurableDefaultEase) {
  TweenFixture f;
  f.Value(1, 1.0f, Ease::Unset);
  ink::Tweens::SetDefaultEase(Ease::InQuad);
  f.Value(1, 1.0f, Ease::Unset).OnComplete(nullptr);
  ink::Tweens::SetDefaultEase(Ease::Unset);  // back to the initial OutQuad
  EXPECT_EQ(ink::Tweens::DefaultEase(), Ease::OutQuad);

  float outQuad = 0, inQuad = 0;
  // The default is taken when the tween is made: this one keeps OutQuad and reads 0.75 at half
  // time, though the default changes before any frame runs.
  To(f.box, [] { return 0.0f; }, [&](float v) { outQuad = v; }, 1.0f, 1.0f);
  ink::Tweens::SetDefaultEase(Ease::InQuad);
  To(f.box, [] { return 0.0f; }, [&](float v) { inQuad = v; }, 1.0f, 1.0f);
  f.RunTo(30);
  EXPECT_NEAR(outQuad, 0.75f, 1e-4);
  EXPECT_NEAR(inQuad, 0.25f, 1e-4);
}

TEST(Tween, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    std::vector<float> atFrames;  // value at frames 15, 30, 45, 60, 75, 90
    float last;
  };
  // Three runs of 30 frames end at frame 90. Restart shows 0 at frame 30 because the boundary
  // already belongs to the next run, while the last boundary keeps the end, 10. Incremental starts
  // a run where the previous one stopped, so it climbs to 30.
  const Case cases[] = {
      {LoopType::Restart, {5, 0, 5, 0, 5, 10}, 10},
      {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, 10},
      {LoopType::Incremental, {5, 10, 15, 20, 25, 30}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TweenFixture f;
    f.Value(10, 0.5f).SetLoops(3, c.type);
    for (size_t i = 0; i < c.atFrames.size(); ++i) {
      f.RunTo(15 * static_cast<std::int64_t>(i + 1));
      EXPECT_NEAR(f.value, c.atFrames[i], 1e-3) << "frame " << f.engine.frameCount();
      // The callback belongs to the whole series, so it fires once at frame 90 and not between
      // runs.
      EXPECT_EQ(f.completions, i + 1 == c.atFrames.size() ? 1 : 0);
    }
    EXPECT_EQ(f.value, c.last);
  }
  TweenFixture f;  // an even number of yoyo runs ends back at the start
  f.Value(10, 0.5f).SetLoops(2, LoopType::Yoyo);
  f.RunTo(100);
  EXPECT_EQ(f.value, 0);
  EXPECT_EQ(f.completions, 1);
}

TEST(Tween, EndlessLoopsRunUntilKilled) {
  TweenFixture f;
  TweenHandle h = f.Value(1.1f, 0.5f).SetLoops(-1, LoopType::Restart);
  // 600 frames are 20 full runs, and none of them counts as a completion.
  f.RunTo(600);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(f.completions, 0);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  int writes = f.writes;
  f.RunTo(620);
  EXPECT_EQ(f.writes, writes);
  EXPECT_EQ(f.completions, 0);
}

TEST(Tween, DelayWaitsAndReadsTheStartWhenItEnds) {
  TweenFixture f;
  // The delay takes 30 frames and the run another 30, so the tween ends at frame 60.
  TweenHandle h = f.Value(10, 0.5f).SetDelay(0.5f);
  f.RunTo(10);
  f.value = 4;  // changed during the delay: the tween starts from here
  f.RunTo(29);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(f.writes, 0);
  f.RunTo(45);
  EXPECT_TRUE(h.IsPlaying());
  // Halfway from the changed start: 4 + (10 - 4) / 2 = 7.
  EXPECT_NEAR(f.value, 7, 1e-3);
  f.RunTo(59);
  EXPECT_EQ(f.completions, 0);
  f.RunTo(60);
  EXPECT_EQ(f.completions, 1);
  EXPECT_EQ(f.value, 10);
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
  TweenFixture f;
  f.value = 3;
  f.Value(2, 0.1f).SetRelative();
  f.RunTo(10);
  EXPECT_EQ(f.value, 5);
}

TEST(Tween, KillLeavesTheValueOrCompletesIt) {
  TweenFixture f;
  ink::GameObject* other = f.engine.CreateObject("other");
  float a = 0, b = 0, untouched = 0;
  int done = 0;
  To(f.box, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] { ++done; });
  // A delay of 5 seconds is 300 frames, so this tween has not begun when it is killed at frame 30.
  To(f.box, [&] { return b; }, [&](float v) { b = v; }, 2.0f, 1.0f).SetDelay(5).OnComplete([&] { ++done; });
  To(other, [&] { return untouched; }, [&](float v) { untouched = v; }, 3.0f, 1.0f);
  TweenHandle alone = f.Value(10, 1.0f);
  f.RunTo(30);

  alone.Kill();
  EXPECT_NEAR(f.value, 5, 1e-3) << "killed where it was";
  EXPECT_EQ(f.completions, 0);
  EXPECT_EQ(ink::Tweens::CountFor(f.box), 2);

  // With true, a kill writes the end value and calls the completion; the result is the number of
  // tweens killed.
  EXPECT_EQ(ink::DOKill(f.box, true), 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2) << "a tween still in its delay jumps to its end too";
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ink::Tweens::CountFor(f.box), 0);
  EXPECT_EQ(ink::Tweens::CountFor(other), 1);

  auto* painted = f.box->AddComponent<Painted>();  // a tween of one of its components
  To(painted, [painted] { return painted->alpha; }, [painted](float v) { painted->alpha = v; }, 0.0f, 1.0f);
  // The target is the component, yet the tween is counted and killed under the object that owns
  // it.
  EXPECT_EQ(ink::Tweens::CountFor(f.box), 1);
  EXPECT_EQ(ink::DOKill(f.box, true), 1);
  EXPECT_EQ(painted->alpha, 0);

  alone.Kill(true);  // an ended tween's handle is harmless
  // Setters on an ended handle do nothing, so the new callback is not called and done stays at 2.
  alone.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(f.completions, 0);

  ink::Tweens::KillAll();
  EXPECT_EQ(ink::Tweens::Count(), 0);
  f.RunTo(120);
  EXPECT_LT(untouched, 3) << "kill all does not complete";
}

TEST(Tween, CallbacksMayKillAndStartTweens) {
  TweenFixture f;
  float sibling = 0;
  std::int64_t secondLegDone = 0;
  // A flight out whose completion kills every tween of its object (a sibling of the same
  // target included) and starts the next leg, which starts on the next frame.
  f.Value(5, 0.5f).OnComplete([&] {
    // The tween with a null target belongs to no object, so it is not in this count and lives on.
    EXPECT_EQ(ink::DOKill(f.box), 1);  // the sibling; this one has already ended
    To(f.box, [&] { return f.value; }, [&](float v) { f.value = v; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { secondLegDone = f.engine.frameCount(); });
  });
  To(f.box, [&] { return sibling; }, [&](float v) { sibling = v; }, 1.0f, 2.0f);
  // A completion that ends everything, itself running inside the same pass.
  To(nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 3.0f).OnComplete([] { ink::Tweens::KillAll(); });
  f.RunTo(40);
  // The second leg begins after frame 30, so frame 40 is 10 of its 30 frames: 5 - 5 / 3, about
  // 3.33.
  EXPECT_NEAR(f.value, 5 - 5 * (10 / 30.0f), 1e-3);
  EXPECT_LT(sibling, 1);
  f.RunTo(61);
  EXPECT_EQ(secondLegDone, 60);
  EXPECT_EQ(f.value, 0);
  // Only the tween without a target is left; its 3 seconds end at frame 180, where its own
  // callback kills everything.
  EXPECT_EQ(ink::Tweens::Count(), 1);
  f.RunTo(180);
  EXPECT_EQ(ink::Tweens::Count(), 0);
}

TEST(Tween, EndsSilentlyWhenItsTargetIsDestroyed) {
  TweenFixture f;
  TweenHandle h = f.Value(10, 1.0f).SetDelay(0.1f);
  // At frame 20 this one is still in its delay while the first is already running, so the destroy
  // meets both states.
  TweenHandle waiting = f.Value(10, 1.0f).SetDelay(2.0f);
  f.RunTo(20);
  ink::Destroy(f.box);  // takes effect at the end of the next frame
  f.engine.Frame();
  // Taken after the frame that carries out the destroy, since the tween may still write during it.
  int writes = f.writes;
  // Frame 200 lies past the ends both tweens would have had, 66 and 180, so a late completion
  // would show.
  f.RunTo(200);
  EXPECT_EQ(f.writes, writes);
  EXPECT_EQ(f.completions, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(waiting.IsActive());
  EXPECT_EQ(ink::Tweens::Count(), 0);
}

TEST(Tween, InterpolatesEveryValueType) {
  TweenFixture f;
  ink::Vec2 v2;
  ink::Vec3 v3;
  ink::Color color = ink::Color::Clear();
  To(f.box, [&] { return v2; }, [&](ink::Vec2 v) { v2 = v; }, ink::Vec2(2, -4), 1.0f).SetEase(Ease::Linear);
  To(f.box, [&] { return v3; }, [&](ink::Vec3 v) { v3 = v; }, ink::Vec3(1, 2, 3), 1.0f).SetEase(Ease::Linear);
  To(f.box, [&] { return color; }, [&](ink::Color c) { color = c; }, ink::Color(1, 0.5f, 0, 1), 1.0f)
      .SetEase(Ease::Linear);
  f.RunTo(30);
  EXPECT_NEAR(v2.x, 1, 1e-4);
  EXPECT_NEAR(v2.y, -2, 1e-4);
  EXPECT_NEAR(v3.z, 1.5f, 1e-4);
  EXPECT_NEAR(color.g, 0.25f, 1e-4);
  // Clear starts at alpha 0, so alpha is blended like the other channels and reaches 0.5 halfway.
  EXPECT_NEAR(color.a, 0.5f, 1e-4);
  f.RunTo(60);
  EXPECT_EQ(color, ink::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(v3, ink::Vec3(1, 2, 3));
}

TEST(Tween, AbsurdTimesFallBackSafely) {
  TweenFixture f;
  ink::LogCapture log;
  f.Value(3, std::nanf(""));
  f.Value(3, -2.0f).SetDelay(-1.0f);
  float spun = 0;
  // One frame holds about 1.7e28 runs of this length, far too many to step through one by one or
  // to count in a 64-bit integer. The value must still come out finite and the tween stay alive.
  TweenHandle endless = To(f.box, [&] { return spun; }, [&](float v) { spun = v; }, 1.0f, 1e-30f)
                            .SetLoops(-1, LoopType::Incremental);
  f.RunTo(2);
  EXPECT_EQ(f.value, 3);
  EXPECT_EQ(f.completions, 2);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.HasPart("duration of nan"));
  EXPECT_TRUE(std::isfinite(spun));
  EXPECT_TRUE(endless.IsActive());
}

}  // namespace
