// Animation clips and their state machines.
#include "engine/core/json_text.h"
#include "engine/render/animation_clip.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(anim) {
  nlohmann::json j;
  std::string error;
  if (ink::ParseJson(fuzz::Text(data, size), j, error)) ink::AnimatorController::FromJson(j, "fuzz", error);
}
