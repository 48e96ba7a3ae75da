/*
 * Turns a tween's progress into eased progress with one formula per curve. The two-argument
 * Evaluate fills in the family's default parameter and calls the three-argument one, which
 * replaces NaN, clamps t, returns early at 1 and picks the formula in a switch. Longer curves use
 * the file-local helpers, where the in-out shapes join two half-size pieces at 0.5. Nothing is
 * kept between calls, so the result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ink {
namespace {

constexpr float kElasticPeriod = 0.3f;
// Measured in the progress handed to Elastic. InOutElastic hands it doubled progress, so 0.45 here
// spans 0.225 of the whole tween.
constexpr float kElasticInOutPeriod = 0.45f;

// Four parabolas that meet at 1, because n equals d * d: at t = 1 / d the first gives n / (d * d)
// = 1 and the second 0.25 + 0.75 = 1. The thresholds, shifts and added constants must therefore
// change together.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; `in` gives the in-curve.
float Elastic(float t, float a, float p, bool in) {
  // The decay factor only falls to 2^-10 at the far end of either curve, not to 0, so both ends
  // are pinned.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // asin(1 / a) is NaN for an amplitude between 0 and 1.
  a = std::max(a, 1.0f);
  // Shifts the phase so that the undamped end meets its target: the out-curve starts at -1 + 1 =
  // 0. With a = 1 and p = 0.3, s is 0.075, a quarter period.
  float s = p / (2 * kPi) * std::asin(1 / a);
  if (in) {
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / p));
  }
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5f) return 0.5f * Elastic(2 * t, a, kElasticInOutPeriod, true);
  return 0.5f + 0.5f * Elastic(2 * t - 1, a, kElasticInOutPeriod, false);
}

float InOutPow(float t, float power) {
  return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power)
                  : 1 - std::pow(-2 * t + 2, power) / 2;
}

float Blink(float u, float flashes) {
  // The odd multiple of pi makes u = 1 land on 1: three flashes give cos(5 pi u), with peaks at u
  // = 0.2, 0.6 and 1.
  int n = std::max(1, static_cast<int>(std::lround(flashes)));
  return 0.5f - 0.5f * std::cos(kPi * u * static_cast<float>(2 * n - 1));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return Evaluate(ease, t, kDefaultBackOvershoot);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Evaluate(ease, t, kDefaultElasticAmplitude);
    default:
      return Evaluate(ease, t, static_cast<float>(kDefaultFlashes));
  }
}

float Evaluate(Ease ease, float t, float param) {
  // clamp would let NaN through. The Circ square roots below rely on t staying in [0, 1].
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  if (t == 1.0f) return 1.0f;  // every curve ends exactly on its end value
  const float s = param;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Without the test the curve would start at 2^-10, about 0.001.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0) return 0;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Early on the squared term outweighs the cubic one, so the value dips below 0: about -0.088
    // at t = 0.5 with the default overshoot.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      return t < 0.5f ? (4 * t * t * ((k + 1) * 2 * t - k)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((k + 1) * (2 * t - 2) + k) + 2) / 2;
    }
    case Ease::InElastic: return Elastic(t, s, kElasticPeriod, true);
    case Ease::OutElastic: return Elastic(t, s, kElasticPeriod, false);
    case Ease::InOutElastic: return InOutElastic(t, s);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return Blink(t, s);
    // Squaring moves the first of three peaks from t = 0.2 to about 0.447.
    case Ease::InFlash: return Blink(t * t, s);
    case Ease::OutFlash: return Blink(1 - (1 - t) * (1 - t), s);
    case Ease::InOutFlash: return Blink(InOutPow(t, 2), s);
  }
  return t;
}

}  // namespace ink
