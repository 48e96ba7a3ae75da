// A sound descriptor: a clip and the volume to play it at. In templates:
// {"Clip": "Sounds/Click", "Volume": 0.8}; both keys optional.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

struct SoundInfo {
  std::shared_ptr<ink::AudioClip> Clip;  // may be missing
  float Volume = 1.0f;                   // 0..1
};

template <>
struct ink::FieldTraits<SoundInfo> {
  static void Load(SoundInfo& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"Clip\": path, \"Volume\": number}");
    v = SoundInfo{};
    if (j.contains("Clip")) {
      ctx.where.push_back("Clip");
      FieldTraits<std::shared_ptr<AudioClip>>::Load(v.Clip, j["Clip"], ctx);
      ctx.where.pop_back();
    }
    if (j.contains("Volume")) {
      ctx.where.push_back("Volume");
      FieldTraits<float>::Load(v.Volume, j["Volume"], ctx);
      ctx.where.pop_back();
    }
  }
  static Json Save(const SoundInfo& v) {
    return Json{{"Clip", FieldTraits<std::shared_ptr<AudioClip>>::Save(v.Clip)}, {"Volume", v.Volume}};
  }
  static void Copy(SoundInfo& d, const SoundInfo& s, const CloneMap&) { d = s; }
};
