// A sound descriptor: a clip and the volume to play it at. In templates:
// {"Clip": "Sounds/Click", "Volume": 0.8}; both keys optional.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"

struct SoundInfo {
  std::shared_ptr<ink::AudioClip> Clip;  // may be missing
  float Volume = 1.0f;                   // 0..1
};

template <>
struct ink::FieldTraits<SoundInfo> {
  static void Load(SoundInfo& v, const Json& j, LoadContext& ctx);
  static Json Save(const SoundInfo& v);
  static void Copy(SoundInfo& d, const SoundInfo& s, const CloneMap&) { d = s; }
};
