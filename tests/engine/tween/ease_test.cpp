/*
 * Holds the easing curves to known values as plain functions of progress, with no engine or tween
 * running. One test checks the start, the middle, the end and the clamping outside that range. The
 * other two step through the whole run, since the swing of a back curve and the blinks of a flash
 * curve show only there.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ink::Ease;
using ink::Evaluate;

TEST(Ease, KnownValuesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float mid;  // at t = 0.5
  };
  // An In curve and its Out twin add up to 1 at the middle, such as 0.292893 and 0.707107 for
  // sine, and the InOut curves pass through 0.5. Unset shares OutQuad's 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.5f},         {Ease::InSine, 0.292893f},    {Ease::OutSine, 0.707107f},
      {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.133975f},    {Ease::OutCirc, 0.866025f},
      {Ease::InOutCirc, 0.5f},      {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},   {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},    {Ease::Flash, 0.5f},          {Ease::InFlash, 0.853553f},
      {Ease::OutFlash, 0.146447f},  {Ease::InOutFlash, 0.5f},     {Ease::Unset, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    // The end is compared exactly, unlike the start, because a finished tween must land on its end
    // value with no rounding left.
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, 7.0f), 1.0f) << "progress is clamped";
    EXPECT_NEAR(Evaluate(c.ease, -1.0f), 0.0f, 1e-6f);
  }
}

TEST(Ease, BackOvershootFollowsItsParameter) {
  float lowest = 0, highest = 0;
  for (int i = 0; i <= 100; ++i) {
    lowest = std::min(lowest, Evaluate(Ease::InBack, static_cast<float>(i) / 100.0f));
    highest = std::max(highest, Evaluate(Ease::OutBack, static_cast<float>(i) / 100.0f));
  }
  EXPECT_NEAR(lowest, -0.1f, 0.001f);  // the classic 10% swing of the default overshoot
  EXPECT_NEAR(highest, 1.1f, 0.001f);
  // With an overshoot of 0 the curve is the plain cubic, 0.875 at the middle; 4 lifts the middle
  // to 1.375.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.5f, 4.0f), Evaluate(Ease::OutBack, 0.5f));
}

TEST(Ease, FlashBlinksBetweenStartAndEndTheGivenNumberOfTimes) {
  // A flash counts when the value climbs past 0.999, and the next only after a fall below 0.001,
  // so neighbouring samples at one peak count once. With useDefault, flashes is ignored.
  auto countFlashes = [](Ease ease, float flashes, bool useDefault) {
    int arrivals = 0;
    bool atEnd = false;
    for (int i = 0; i <= 4000; ++i) {
      float t = static_cast<float>(i) / 4000.0f;
      float v = useDefault ? Evaluate(ease, t) : Evaluate(ease, t, flashes);
      EXPECT_GE(v, -1e-6f);
      EXPECT_LE(v, 1 + 1e-6f);
      if (!atEnd && v > 0.999f) ++arrivals;
      if (v > 0.999f) atEnd = true;
      if (v < 0.001f) atEnd = false;
    }
    return arrivals;
  };
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(countFlashes(e, 0, true), ink::kDefaultFlashes);
    EXPECT_EQ(countFlashes(e, 5, false), 5);
    EXPECT_EQ(countFlashes(e, 0, false), 1) << "fewer than one flash counts as one";
  }
}

}  // namespace
