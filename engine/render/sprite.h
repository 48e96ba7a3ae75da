// A picture kept as vector art: shapes in world units, tessellated once when loaded.
//
//   auto dog = ink::LoadAsset<ink::Sprite>("Art/Dog/Body");  // assets/art/dog/Body.json
//
// The format is described in assets/art/README.md.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/render/mesh.h"

namespace ink {

class Sprite {
 public:
  std::string assetPath;
  // Triangles in local units with the pivot at the origin.
  Mesh mesh;
  // The art's extent around the pivot (edge smoothing excluded).
  Bounds2 bounds;
  // Where the pivot lies over the bounds, 0..1 on each axis.
  Vec2 pivot{0.5f, 0.5f};

  // Natural size in world units.
  Vec2 size() const { return bounds.size(); }
  // True when `local` (pivot at the origin) falls on a painted triangle.
  bool ContainsPoint(Vec2 local) const;

  // Loads "Art/Dog/Body"; null after one error line naming the file and the fault.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& path);
  // Builds a sprite from art JSON; `name` is used in messages. Null with `error` set.
  static std::shared_ptr<Sprite> FromJson(const Json& art, const std::string& name, std::string& error);
};

}  // namespace ink
