/*
 * Reads surfaces from an asset or an inline object through one parser, FromJson, and saves each
 * one as a path or as its numbers.
 */
#include "engine/physics/physics_material2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace ink {

bool PhysicsMaterial2D::FromJson(const Json& j, PhysicsMaterial2D& out, std::string& error) {
  if (!j.is_object()) {
    error = "expected {\"friction\": ..., \"bounciness\": ...}";
    return false;
  }
  auto read = [&](const char* key, float& value) {
    // A missing key keeps the value already in out, so the defaults survive.
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // The type test comes first because get throws on a string, for example.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
      error = std::string("\"") + key + "\" must be a number of 0 or more";
      return false;
    }
    value = v.get<float>();
    return true;
  };
  // Reading stops at the first bad key; friction may already be written when bounciness fails.
  return read("friction", out.friction) && read("bounciness", out.bounciness);
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::LoadAsset(const std::string& path) {
  Json j;
  std::string file, error;
  if (!Resources::ReadJsonAsset(path, "physics material", j, file)) return nullptr;
  auto m = std::make_shared<PhysicsMaterial2D>();
  if (!FromJson(j, *m, error)) {
    Log::Error("PhysicsMaterial2D: \"" + file + "\": " + error);
    return nullptr;
  }
  // Remembered so that Save can write the path in place of the numbers.
  m->assetPath = path;
  return m;
}

void FieldTraits<std::shared_ptr<PhysicsMaterial2D>>::Load(std::shared_ptr<PhysicsMaterial2D>& v, const Json& j,
                                                           LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (j.is_string()) {
    v = ink::LoadAsset<PhysicsMaterial2D>(j.get<std::string>());
    if (!v) ctx.Fail("resource \"" + j.get<std::string>() + "\" cannot be loaded");
    return;
  }
  auto m = std::make_shared<PhysicsMaterial2D>();
  std::string error;
  if (!PhysicsMaterial2D::FromJson(j, *m, error)) ctx.Fail(error);
  v = std::move(m);
}

Json FieldTraits<std::shared_ptr<PhysicsMaterial2D>>::Save(const std::shared_ptr<PhysicsMaterial2D>& v) {
  // Null is saved as null, which Load turns back into an empty pointer.
  if (!v) return nullptr;
  if (!v->assetPath.empty()) return v->assetPath;
  return Json{{"friction", v->friction}, {"bounciness", v->bounciness}};
}

}  // namespace ink
