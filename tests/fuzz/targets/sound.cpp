// Sound presets, read and synthesised.
#include "engine/audio/sound_preset.h"
#include "engine/core/json_text.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(sound) {
  nlohmann::json j;
  std::string error;
  if (!ink::ParseJson(fuzz::Text(data, size), j, error)) return;
  // Only a preset the reader accepts goes on to synthesis; a rejected one ends here.
  if (auto preset = ink::ReadSoundPreset(j, "fuzz", error)) ink::SynthesisePreset(*preset);
}
