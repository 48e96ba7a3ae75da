// Easing curves: progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1.
#pragma once

namespace ink {

enum class Ease {
  Unset,  // the tween runner's configurable default (Tweens::SetDefaultEase)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,           // overshoot past the ends
  InElastic, OutElastic, InOutElastic,  // a decaying spring past the ends
  InBounce, OutBounce, InOutBounce,
  // The value blinks between start and end a number of times (default 3, the last
  // blink landing on the end): 0.5 - 0.5 cos(pi u (2n - 1)) for n flashes, where u is t
  // itself (Flash), t^2 (InFlash: the blinks quicken), 1 - (1 - t)^2 (OutFlash: they slow
  // down) or the in-out quad of t (InOutFlash).
  Flash, InFlash, OutFlash, InOutFlash,
};

constexpr float kDefaultBackOvershoot = 1.70158f;
constexpr float kDefaultElasticAmplitude = 1.0f;  // below 1 counts as 1
constexpr int kDefaultFlashes = 3;

// The eased progress at `t` (clamped to [0, 1]) with each family's default parameter.
// Unset evaluates as OutQuad, the runner's initial default.
float Evaluate(Ease ease, float t);
// `param` is the overshoot of the Back family, the amplitude of the Elastic family and
// the number of flashes (rounded, at least 1) of the Flash family; others ignore it.
float Evaluate(Ease ease, float t, float param);

}  // namespace ink
