// Stroke files, as `sim --stroke` and the scripts read them.
#include "app/script/scripted_stroke.h"
#include "engine/core/json_text.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(stroke) {
  nlohmann::json j;
  std::string error;
  app::Stroke stroke;
  if (ink::ParseJson(fuzz::Text(data, size), j, error)) app::ReadStroke(j, "fuzz: ", stroke);
}
