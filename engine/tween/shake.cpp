/*
 * Shakes a Vec3 by walking it through a list of random offsets around its starting value. DOShake
 * builds the ShakeValue, hands it to the runner and then seeds it with the new tween's id. The
 * runner calls Capture once when the tween starts, which reads the start and draws the whole path,
 * and then Apply on each step to interpolate along it. Seeding has to come before Capture, and
 * Capture before Apply, which indexes into the path.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/tween/tween.h"

namespace ink {
namespace {

constexpr int kMinShakeSteps = 2;
constexpr int kMaxShakeSteps = 1000;  // an absurd vibrato stays a finite path

// A path through random offsets around the start, made when the tween starts.
class ShakeValue final : public TweenValue {
 public:
  // DOShake fills this by position, so the field order must match its initializer list.
  struct Options {
    float duration = 0;
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
    unsigned seed = 0;
  };

  ShakeValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Options options)
      : getter_(std::move(getter)), setter_(std::move(setter)), options_(options) {}

  void Seed(unsigned seed) { options_.seed = seed; }

  void Capture(bool /*relative: a shake has no end to offset*/) override {
    start_ = getter_();
    const Options& o = options_;
    // One step per shake: a vibrato of 10 over 0.5 s gives 5. The duration here is the caller's
    // raw one, so a product that is not finite falls back to the minimum, and the 1e6 cap keeps a
    // huge one within int range for the cast.
    float wanted = std::round(static_cast<float>(o.vibrato) * o.duration);
    int steps = std::isfinite(wanted) ? std::clamp(static_cast<int>(std::min(wanted, 1e6f)), kMinShakeSteps,
                                                   kMaxShakeSteps)
                                      : kMinShakeSteps;
    float randomness = std::isfinite(o.randomness) ? std::clamp(o.randomness, 0.0f, 180.0f) : 0.0f;
    auto finite = [](float v) { return std::isfinite(v) ? std::abs(v) : 0.0f; };
    Vec3 strength(finite(o.strength.x), finite(o.strength.y), finite(o.strength.z));

    std::mt19937 rng(o.seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    float angle = (unit(rng) + 1) * 180.0f;
    offsets_.assign(static_cast<size_t>(steps), Vec3{});  // the last stays zero: back to the start
    for (int i = 0; i + 1 < steps; ++i) {
      // With 5 steps the factors are 1, 0.8, 0.6 and 0.4, and the fifth offset is the zero one.
      float decay = o.fadeOut ? static_cast<float>(steps - i) / static_cast<float>(steps) : 1.0f;
      float a = angle * kDeg2Rad;
      offsets_[static_cast<size_t>(i)] = Vec3(std::cos(a) * strength.x, std::sin(a) * strength.y,
                                              unit(rng) * strength.z) * decay;
      // At a randomness of 90 the next direction lies 90 to 270 degrees on from this one.
      angle += 180.0f + unit(rng) * randomness;
    }
  }

  // Ignores the loop count, and the path is not redrawn between runs, so each loop replays the
  // same shake.
  void Apply(int /*loops*/, float eased) override {
    float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets_.size());
    // With 5 offsets, eased 0.5 gives along 2.5: segment 2, halfway from offset 1 to offset 2. At
    // eased 1 along equals the size, so the index is held to the last segment.
    size_t segment = std::min(static_cast<size_t>(along), offsets_.size() - 1);
    Vec3 from = segment == 0 ? Vec3{} : offsets_[segment - 1];
    Vec3 offset = from + (offsets_[segment] - from) * (along - static_cast<float>(segment));
    Vec3 v = start_ + offset;
    if (options_.snapping) v = Vec3(std::round(v.x), std::round(v.y), std::round(v.z));
    // Writes the captured start itself at the end, so snapping does not leave it rounded.
    setter_(eased >= 1.0f ? start_ : v);
  }

 private:
  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  Options options_;
  Vec3 start_;
  std::vector<Vec3> offsets_;
};

}  // namespace

TweenHandle DOShake(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                    float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  ShakeValue::Options options{duration, strength, vibrato, randomness, snapping, fadeOut, 0};
  auto value = std::make_unique<ShakeValue>(std::move(getter), std::move(setter), options);
  // The runner takes ownership below, but the object stays where it is, so this pointer can still
  // seed it.
  ShakeValue* shake = value.get();
  Tween& t = Tweens::Runner().Add(target, duration, std::move(value));
  shake->Seed(static_cast<unsigned>(t.id));
  // Replaces the runner's default ease that Add assigned, so the steps are evenly spaced in time.
  t.ease = Ease::Linear;
  return TweenHandle(t.id);
}

TweenHandle DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  Transform* tr = &t;
  return DOShake(t.gameObject(), [tr] { return tr->localPosition(); },
                 [tr](Vec3 v) { tr->SetLocalPosition(v); }, duration, strength, vibrato, randomness,
                 snapping, fadeOut);
}

TweenHandle DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  return DOShakePosition(t, duration, Vec3(strength, strength, 0), vibrato, randomness, snapping, fadeOut);
}

}  // namespace ink
