/*
 * Looks up the worn skin, names a skin's resources and bakes a skin template into one picture. For
 * Portrait, Collect walks the template's tree and multiplies the poses on the way down, then
 * Flatten sorts the parts and merges their meshes and bounds. Finished pictures stay in a static
 * map for the rest of the program.
 */
#include "characters/DogSkins.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/affine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "vocabulary/Data.h"

namespace DogSkins {

namespace {

// The renderer pointer is borrowed from the template, so a Part must not outlive it.
struct Part {
  int order;
  ink::Affine2 toRoot;
  const ink::SpriteRenderer* renderer;
};

// Every shown sprite under `g`, placed in the root's units.
void Collect(const ink::GameObject& g, const ink::Affine2& toRoot, std::vector<Part>& out) {
  for (const auto& c : g.components())
    if (const auto* r = dynamic_cast<const ink::SpriteRenderer*>(c.get()); r && r->enabled() && r->sprite) {
      const ink::Vec2 flip{r->flipX ? -1.0f : 1.0f, r->flipY ? -1.0f : 1.0f};
      // The flip is the rightmost factor, so it mirrors the sprite about its own origin before any
      // pose applies.
      out.push_back({r->sortingOrder, toRoot * ink::Affine2::Scale(flip), r});
    }
  for (const auto& child : g.children()) {
    // An inactive child hides its whole subtree.
    if (!child->activeSelf()) continue;
    const ink::Transform& t = child->transform;
    Collect(*child, toRoot * ink::Affine2::Pose(t.localPosition().xy(), t.localRotation(), t.localScale().xy()), out);
  }
}

std::shared_ptr<ink::Sprite> Flatten(const ink::GameObject& root, const std::string& name) {
  std::vector<Part> parts;
  Collect(root, {}, parts);
  // The sort must be stable: parts with equal order keep their tree order and so overlap the same
  // way each time.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.order < b.order; });
  auto sprite = std::make_shared<ink::Sprite>();
  for (const Part& p : parts) {
    ink::Mesh mesh = p.renderer->sprite->mesh;
    mesh.Tint(p.renderer->color);
    sprite->mesh.Append(mesh, p.toRoot);
    const ink::Bounds2& b = p.renderer->sprite->bounds;
    if (b.empty) continue;
    // All four corners are needed because a part may be rotated: a box from (0,0) to (2,1) turned
    // 45 degrees has its leftmost point at (0,1), which is neither min nor max.
    for (ink::Vec2 corner : {b.min, b.max, ink::Vec2{b.min.x, b.max.y}, ink::Vec2{b.max.x, b.min.y}})
      sprite->bounds.Encapsulate(p.toRoot.Apply(corner));
  }
  if (!sprite->bounds.empty) {
    const ink::Vec2 size = sprite->bounds.size();
    // Puts the pivot on the template's origin, as a fraction of the size: min.x = -1 and width 4
    // give 0.25.
    sprite->pivot = {-sprite->bounds.min.x / size.x, -sprite->bounds.min.y / size.y};
  }
  sprite->assetPath = name;
  return sprite;
}

}  // namespace

int Worn() {
  const int stored = ink::Prefs::GetInt(Data::GAME_SKIN, 0);
  return stored >= 0 && stored < kCount ? stored : 0;
}

std::string Template(int k) { return "Prefabs/DogSkin" + std::to_string(k); }

std::string PartFolder(int k) { return "Art/Ui/Dog/Skin" + std::to_string(k); }

std::shared_ptr<ink::Sprite> Portrait(int k) {
  static std::map<std::string, std::shared_ptr<ink::Sprite>> made;  // by template file
  const std::string name = Template(k);
  const std::string file = ink::Resources::FilePath(name);
  if (auto it = made.find(file); it != made.end()) return it->second;
  const ink::GameObject* root = ink::Resources::Load(name);
  // A failed load is not stored, so the next call tries again.
  if (!root) return nullptr;
  return made[file] = Flatten(*root, name);
}

}  // namespace DogSkins
