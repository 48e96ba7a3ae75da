/*
 * Runs a clock through the current clip and writes each track's value at that time to the node the
 * track names. Update starts the default state if none was entered, advances the clock and calls
 * Sample; Play resets the clock and samples at once, so the first pose does not wait for an
 * Update. Both go through Current, which notices a swapped controller. The cached targets and
 * renderers are indexed by track, so they must be cleared whenever the clip changes.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite_renderer.h"

namespace ink {
namespace {

// The pair of keys around `t` and how far between them it lies.
struct Span {
  const AnimationKey* a;
  const AnimationKey* b;
  float f;
};

Span Around(const std::vector<AnimationKey>& keys, float t) {
  if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  if (t >= keys.back().time) return {&keys.back(), &keys.back(), 0};
  // Times at or beyond either end have returned above, so the key found here has one before it.
  // With keys at 1 and 3, t = 1.5 gives f = 0.5 / 2 = 0.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  float gap = b.time - a.time;
  return {&a, &b, gap > 0 ? (t - a.time) / gap : 1};
}

// Sets a registered field by value on the first component of `g` that has it (so
// pictures of other rooms, like UI images, animate too).
void SetField(GameObject& g, const char* field, const Json& value) {
  for (auto& c : g.components()) {
    const TypeInfo* t = c->typeInfo();
    const FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) continue;
    LoadContext ctx;
    ctx.file = g.name;
    try {
      f->load(c.get(), value, ctx);
    } catch (const TemplateError& e) {
      Log::Warning(e.what());
    }
    // Stops at the first component with the field even if its load failed; later ones are not
    // tried.
    return;
  }
}

}  // namespace

INK_REGISTER(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

const AnimationClip* Animator::Current() {
  // A controller swapped since Play leaves the old clip behind.
  if (clip_ && clipOwner_ != controller.get()) {
    // The same state name is looked up in the new controller, and time_ is kept, so a state found
    // there carries on from the same moment. If it is not there, nothing plays until the next
    // successful Play: state_ is still set, which keeps Update from starting the default.
    clip_ = controller ? controller->Find(state_) : nullptr;
    clipOwner_ = controller.get();
    targets_.clear();
    renderers_.clear();
  }
  return clip_;
}

void Animator::Play(const std::string& state) {
  const AnimationClip* clip = controller ? controller->Find(state) : nullptr;
  if (!clip) {
    if (warned_.insert(state).second)
      Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name : std::string("?")) +
                   "\": no state \"" + state + "\"");
    return;
  }
  // Current settles a swapped controller first, so both clips compared come from the present one.
  if (Current() == clip) return;
  state_ = state;
  clip_ = clip;
  clipOwner_ = controller.get();
  time_ = 0;
  targets_.clear();
  renderers_.clear();
  Sample();
}

void Animator::Update() {
  if (!Current()) {
    if (controller && state_.empty() && !controller->defaultState.empty()) Play(controller->defaultState);
    return;
  }
  float dt = Engine::Current().deltaTime() * speed;
  if (std::isfinite(dt)) time_ += dt;
  if (!std::isfinite(time_) || time_ > 1e6f) time_ = 0;  // a runaway speed restarts the state
  Sample();
}

GameObject* Animator::Target(size_t track) {
  if (targets_.size() != clip_->tracks.size()) targets_.assign(clip_->tracks.size(), Ref<GameObject>());
  // An empty entry is looked up again on each sample, so a child added later is picked up.
  if (GameObject* g = targets_[track].get()) return g;
  const std::string& path = clip_->tracks[track].path;
  GameObject* g = nullptr;
  if (path.empty() || path == ".") {
    g = gameObject();
  } else if (Transform* t = transform().Find(path)) {
    g = t->gameObject();
  }
  targets_[track] = g;
  return g;
}

SpriteRenderer* Animator::Renderer(size_t track) {
  // Sized from targets_, so Target must have run for this track first, as Sample does.
  if (renderers_.size() != targets_.size()) renderers_.assign(targets_.size(), Ref<SpriteRenderer>());
  if (SpriteRenderer* sr = renderers_[track].get(); sr && sr->gameObject() == targets_[track].get()) return sr;
  GameObject* g = targets_[track].get();
  SpriteRenderer* sr = g ? g->GetComponent<SpriteRenderer>() : nullptr;
  renderers_[track] = sr;
  return sr;
}

void Animator::Sample() {
  const AnimationClip* clip = Current();
  if (!clip || !gameObject()) return;
  float t = time_;
  // With length 2, time 5 samples at 1 when looping and at 2 otherwise. Length 0 skips this, as
  // fmod by 0 gives NaN.
  if (clip->length > 0) t = clip->loop ? std::fmod(time_, clip->length) : std::min(time_, clip->length);
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimationTrack& track = clip->tracks[i];
    GameObject* g = Target(i);
    if (!g) continue;  // a missing node is skipped, as a missing optional object is
    Span s = Around(track.keys, t);
    Transform& tr = g->transform;
    switch (track.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Scale: {
        Vec3 v = math::Lerp(s.a->vector, s.b->vector, s.f);
        bool pos = track.property == AnimatedProperty::Position;
        // The node's own z is filled in before the comparison below, so a track without z neither
        // moves the node in depth nor counts as a change.
        if (!track.hasZ) v.z = pos ? tr.localPosition().z : tr.localScale().z;
        // A pose held between keys is not a move: what watches the transform sees none.
        if (pos && v != tr.localPosition()) tr.SetLocalPosition(v);
        if (!pos && v != tr.localScale()) tr.SetLocalScale(v);
        break;
      }
      case AnimatedProperty::Rotation: {
        // Degrees are blended as plain numbers, not by the shorter way round: halfway from 350 to
        // 10 is 180.
        const float degrees = math::LerpUnclamped(s.a->vector.x, s.b->vector.x, s.f);
        if (degrees != tr.localRotation()) tr.SetLocalRotation(degrees);
        break;
      }
      case AnimatedProperty::Color: {
        Color c = math::Lerp(s.a->color, s.b->color, s.f);
        // Without a SpriteRenderer the color goes as JSON to a registered "color" field instead.
        if (auto* sr = Renderer(i)) sr->color = c;
        else SetField(*g, "color", FieldTraits<Color>::Save(c));
        break;
      }
      case AnimatedProperty::Sprite:
        if (auto* sr = Renderer(i)) {
          // Sprites do not blend: the earlier key's picture stays until the next key's time,
          // whatever f is.
          if (sr->sprite != s.a->sprite) sr->sprite = s.a->sprite;
        } else {
          SetField(*g, "sprite", FieldTraits<std::shared_ptr<Sprite>>::Save(s.a->sprite));
        }
        break;
      case AnimatedProperty::Active:
        // The animator's own object is left out, so an "active" track with an empty path does
        // nothing.
        if (g != gameObject() && g->activeSelf() != s.a->active) g->SetActive(s.a->active);
        break;
    }
  }
}

}  // namespace ink
