// Vector art: a sprite's shapes, tessellated as the renderer would.
#include "engine/core/json_text.h"
#include "engine/render/sprite.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(art) {
  nlohmann::json j;
  std::string error;
  if (ink::ParseJson(fuzz::Text(data, size), j, error)) ink::Sprite::FromJson(j, "fuzz", error);
}
