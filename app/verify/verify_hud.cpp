#include "app/verify/verify_hud.h"

#include <algorithm>

#include "drawing/DrawingManager.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_panels.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

constexpr const char* kBanner = "banner";

ink::Bounds2 WorldRect(const ink::RectTransform& rt) {
  const ink::Bounds2 local = rt.rect();
  ink::Bounds2 out;
  for (ink::Vec2 corner : {local.min, local.max, ink::Vec2{local.min.x, local.max.y}, ink::Vec2{local.max.x, local.min.y}})
    out.Encapsulate(rt.transform().TransformPoint(ink::Vec3(corner)).xy());
  return out;
}

bool Overlap(const ink::Bounds2& a, const ink::Bounds2& b) {
  return !a.empty && !b.empty && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The object of the level `g` belongs to: the child of the level's root it sits under.
const ink::GameObject* LevelChild(const ink::GameObject* g, const ink::GameObject* root) {
  while (g && g->parentObject() != root) g = g->parentObject();
  return g;
}

}  // namespace

std::vector<HudRect> HudSafeRegion(HeadlessLevel& level) {
  std::vector<HudRect> region;
  const ink::GameObject* gamePlay = level.engine().Find("GamePlay");
  for (const std::string& name : kHudObjects) {
    const ink::Transform* t = gamePlay ? gamePlay->transform.Find(name) : nullptr;
    const auto* rt = t ? t->gameObject()->GetComponent<ink::RectTransform>() : nullptr;
    // Shown or not yet (the countdown appears once the line is drawn), each covers its spot.
    if (rt) region.push_back({name, WorldRect(*rt)});
  }
  if (const ink::Camera* cam = ink::Camera::main()) {
    const ink::Vec2 low = cam->ViewportToWorldPoint({0, 0, 0}).xy(), high = cam->ViewportToWorldPoint({1, 1, 0}).xy();
    ink::Bounds2 banner;
    banner.Encapsulate(low);
    banner.Encapsulate({high.x, low.y + ink::services::kBannerHeight});
    region.push_back({kBanner, banner});
  }
  return region;
}

std::vector<std::string> HudIntrusions(HeadlessLevel& level) {
  const std::vector<HudRect> region = HudSafeRegion(level);
  const ink::GameObject* root = level.gameManager().CurrentLevel();
  if (!root) return {};
  // What the level draws that is not a level object: its backdrop, the drawing tip and
  // the hint.
  const LevelController& lc = level.controller();
  const ink::GameObject* tip = lc.draw ? lc.draw->mousePointer.get() : nullptr;
  const ink::Transform* backdrop = root->transform.Find("Backdrop");
  const std::vector<const ink::GameObject*> skip = {backdrop ? backdrop->gameObject() : nullptr, lc.hint.get(),
                                                    tip ? LevelChild(tip, root) : nullptr};
  std::vector<std::string> out;
  for (const ink::Renderer* r : root->GetComponentsInChildren<ink::Renderer>()) {
    if (!r->isVisible() || dynamic_cast<const ink::LineRenderer*>(r)) continue;
    const ink::GameObject* object = LevelChild(r->gameObject(), root);
    if (!object || std::find(skip.begin(), skip.end(), object) != skip.end()) continue;
    ink::Bounds2 box = r->WorldBounds();
    for (const HudRect& hud : region) {
      ink::Bounds2 test = box;
      // Scenery may run on under the banner; only its top must show.
      if (hud.name == kBanner && object->CompareTag("Wall")) test.min.y = test.max.y - 0.01f;
      if (!Overlap(test, hud.box)) continue;
      const std::string line = object->name + " enters the " + (hud.name == kBanner ? std::string(kBanner) : hud.name);
      if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
  }
  return out;
}

}  // namespace app
