/*
 * Turns a controller's JSON into named clips of keyed tracks, checking every level on the way
 * down. FromJson walks the states, ReadClip the tracks of one state and ReadTrack the keys of one
 * track. They share one LoadContext, whose `where` path grows and shrinks with the walk. The
 * readers count on ctx.Fail not returning; FromJson catches the TemplateError and answers with
 * null and its text.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/json_asset.h"

namespace ink {
namespace {

constexpr float kMaxLength = 3600;

AnimatedProperty PropertyOf(const std::string& s, LoadContext& ctx) {
  static const std::map<std::string, AnimatedProperty> names = {
      {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
      {"scale", AnimatedProperty::Scale},       {"color", AnimatedProperty::Color},
      {"sprite", AnimatedProperty::Sprite},     {"active", AnimatedProperty::Active}};
  auto it = names.find(s);
  // The dereference after this relies on Fail leaving the function, since `it` is the end iterator
  // here.
  if (it == names.end())
    ctx.Fail("unknown property \"" + s + "\" (position, rotation, scale, color, sprite, active)");
  return it->second;
}

float Finite(const Json& j, LoadContext& ctx) {
  float v = 0;
  FieldTraits<float>::Load(v, j, ctx);
  // Refusing NaN here also keeps key times comparable, which the sort in ReadTrack needs.
  if (!std::isfinite(v) || std::fabs(v) > 1e6f) ctx.Fail("number out of range");
  return v;
}

void ReadValue(AnimationTrack& track, AnimationKey& key, const Json& v, LoadContext& ctx) {
  switch (track.property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
      // A lone number scales x and y alike: 2 becomes {2, 2, 1}. hasZ is left as it is, so that 1
      // is used only if another key of the track gives a z.
      if (track.property == AnimatedProperty::Scale && v.is_number()) {
        float s = Finite(v, ctx);
        key.vector = {s, s, 1};
        return;
      }
      FieldTraits<Vec3>::Load(key.vector, v, ctx);
      if (!math::IsFinite(key.vector)) ctx.Fail("number out of range");
      // One key with three components turns z on for the whole track, including its keys that gave
      // only two.
      if (v.size() == 3) track.hasZ = true;
      return;
    case AnimatedProperty::Rotation:
      key.vector.x = Finite(v, ctx);
      return;
    case AnimatedProperty::Color:
      FieldTraits<Color>::Load(key.color, v, ctx);
      return;
    case AnimatedProperty::Sprite:
      FieldTraits<std::shared_ptr<Sprite>>::Load(key.sprite, v, ctx);
      return;
    case AnimatedProperty::Active:
      FieldTraits<bool>::Load(key.active, v, ctx);
      return;
  }
}

AnimationTrack ReadTrack(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a track object");
  for (auto& [k, v] : j.items())
    if (k != "path" && k != "property" && k != "keys") ctx.Fail("unknown key \"" + k + "\"");
  AnimationTrack t;
  if (j.contains("path")) FieldTraits<std::string>::Load(t.path, j["path"], ctx);
  if (!j.contains("property") || !j["property"].is_string()) ctx.Fail("missing \"property\"");
  t.property = PropertyOf(j["property"].get<std::string>(), ctx);
  // An empty list is refused because ReadClip takes the last key and the animator's Around the
  // first and last without looking.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    ctx.Fail("\"keys\" must list at least one [time, value]");
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const Json& k = j["keys"][i];
    ctx.where.push_back(".keys[" + std::to_string(i) + "]");
    if (!k.is_array() || k.size() != 2) ctx.Fail("expected [time, value]");
    AnimationKey key;
    key.time = Finite(k[0], ctx);
    ReadValue(t, key, k[1], ctx);
    t.keys.push_back(std::move(key));
    ctx.where.pop_back();
  }
  // Keys may be listed in any order. Equal times keep their order in the file, so between other
  // keys [1, A], [1, B] makes a jump: A is reached just before 1 and B holds from 1 on.
  std::stable_sort(t.keys.begin(), t.keys.end(), [](const AnimationKey& a, const AnimationKey& b) {
    return a.time < b.time;
  });
  return t;
}

AnimationClip ReadClip(const std::string& name, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a state object");
  for (auto& [k, v] : j.items())
    if (k != "length" && k != "loop" && k != "tracks") ctx.Fail("unknown key \"" + k + "\"");
  AnimationClip c;
  c.name = name;
  if (j.contains("loop")) FieldTraits<bool>::Load(c.loop, j["loop"], ctx);
  if (!j.contains("tracks") || !j["tracks"].is_array()) ctx.Fail("expected \"tracks\": [...]");
  float lastKey = 0;
  for (size_t i = 0; i < j["tracks"].size(); ++i) {
    ctx.where.push_back(".tracks[" + std::to_string(i) + "]");
    c.tracks.push_back(ReadTrack(j["tracks"][i], ctx));
    lastKey = std::max(lastKey, c.tracks.back().keys.back().time);
    ctx.where.pop_back();
  }
  // Without a "length" the clip ends at the latest key of its tracks: last keys at 0.5 and 1.2
  // give 1.2. The limits below apply to this derived length too, so a key at 4000 fails.
  c.length = lastKey;
  if (j.contains("length")) c.length = Finite(j["length"], ctx);
  if (c.length < 0 || c.length > kMaxLength) ctx.Fail("\"length\" must be 0 to 3600 seconds");
  return c;
}

}  // namespace

// The pointer leads into the map, so it holds only while the controller and that entry live;
// adding other states does not move it.
const AnimationClip* AnimatorController::Find(const std::string& state) const {
  auto it = states.find(state);
  return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& name,
                                                                 std::string& error) {
  LoadContext ctx;
  ctx.file = name;
  try {
    if (!j.is_object() || !j.contains("states") || !j["states"].is_object())
      ctx.Fail("expected {\"states\": {...}}");
    for (auto& [k, v] : j.items())
      if (k != "states" && k != "defaultState") ctx.Fail("unknown key \"" + k + "\"");
    auto c = std::make_shared<AnimatorController>();
    for (auto& [state, clip] : j["states"].items()) {
      ctx.where = {state};
      c->states[state] = ReadClip(state, clip, ctx);
    }
    // Cleared so that a bad "defaultState" is not reported under the last state read.
    ctx.where.clear();
    if (j.contains("defaultState")) {
      FieldTraits<std::string>::Load(c->defaultState, j["defaultState"], ctx);
      if (!c->Find(c->defaultState)) ctx.Fail("\"defaultState\" names no state");
    } else if (!c->states.empty()) {
      // The map is sorted by name, so the fallback is the first name in that order, not in the
      // file: "idle" before "walk". With no states at all the default stays empty.
      c->defaultState = c->states.begin()->first;
    }
    c->assetPath = name;
    return c;
  } catch (const TemplateError& e) {
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& path) {
  return LoadJsonAsset<AnimatorController>(path, "animation");
}

}  // namespace ink
