// Friction and bounce of a collider's surface: an asset ("Materials/Ice" is
// assets/materials/Ice.json) or a value written inline in a template.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"

namespace ink {

class PhysicsMaterial2D {
 public:
  std::string assetPath;   // empty for an inline value
  float friction = 0.4f;   // Coulomb coefficient, 0 or more
  float bounciness = 0.0f; // restitution, 0 (no bounce) to 1 (elastic)

  // {"friction": f, "bounciness": b}; both keys optional. Null after one error line
  // for a file that is missing or broken.
  static std::shared_ptr<PhysicsMaterial2D> LoadAsset(const std::string& path);
  // Reads the keys of `j` into `out`; false (with `error` set) for a malformed value.
  static bool FromJson(const Json& j, PhysicsMaterial2D& out, std::string& error);
};

// A material field takes a resource path, an inline {"friction", "bounciness"} object,
// or null (the default surface).
template <>
struct FieldTraits<std::shared_ptr<PhysicsMaterial2D>> {
  static void Load(std::shared_ptr<PhysicsMaterial2D>& v, const Json& j, LoadContext& ctx);
  static Json Save(const std::shared_ptr<PhysicsMaterial2D>& v);
  static void Copy(std::shared_ptr<PhysicsMaterial2D>& d, const std::shared_ptr<PhysicsMaterial2D>& s,
                   const CloneMap&) {
    d = s;
  }
};

}  // namespace ink
