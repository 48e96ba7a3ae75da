#include "app/verify/verify_hud.h"

#include <algorithm>

#include "drawing/DrawingManager.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_panels.h"
#include "engine/ui/canvas.h"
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

// `box` in the 0..1 units of `frame`.
ink::Bounds2 Within(const ink::Bounds2& box, const ink::Bounds2& frame) {
  const ink::Vec2 size = frame.size();
  if (box.empty || size.x <= 0 || size.y <= 0) return {};
  ink::Bounds2 out;
  out.Encapsulate({(box.min.x - frame.min.x) / size.x, (box.min.y - frame.min.y) / size.y});
  out.Encapsulate({(box.max.x - frame.min.x) / size.x, (box.max.y - frame.min.y) / size.y});
  return out;
}

// What `camera` shows, in world units.
ink::Bounds2 ViewOf(const ink::Camera& camera) {
  ink::Bounds2 view;
  view.Encapsulate(camera.ViewportToWorldPoint({0, 0, 0}).xy());
  view.Encapsulate(camera.ViewportToWorldPoint({1, 1, 0}).xy());
  return view;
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
    const ink::Bounds2 view = ViewOf(*cam);
    ink::Bounds2 banner;
    banner.Encapsulate(view.min);
    banner.Encapsulate({view.max.x, view.min.y + ink::services::kBannerHeight});
    region.push_back({kBanner, banner});
  }
  return region;
}

void HudWatch::Begin(HeadlessLevel& level) {
  screenRegion_.clear();
  shown_.clear();
  // The interface is laid out over the canvas, which covers the screen; the banner
  // strip is measured on the camera's view, which the canvas matches.
  const ink::GameObject* gamePlay = level.engine().Find("GamePlay");
  const auto* canvas = gamePlay ? gamePlay->GetComponentInParent<ink::Canvas>() : nullptr;
  const auto* canvasRect = canvas ? canvas->gameObject()->GetComponent<ink::RectTransform>() : nullptr;
  const ink::Camera* cam = ink::Camera::main();
  for (HudRect r : HudSafeRegion(level)) {
    if (r.name == kBanner) {
      if (!cam) continue;
      r.box = Within(r.box, ViewOf(*cam));
    } else {
      if (!canvasRect) continue;
      r.box = Within(r.box, WorldRect(*canvasRect));
    }
    screenRegion_.push_back(r);
  }
  const ink::GameObject* root = level.gameManager().CurrentLevel();
  if (!root) return;
  // What the level draws that is not a level object: its backdrop, the drawing tip and
  // the hint.
  const LevelController& lc = level.controller();
  const ink::GameObject* tip = lc.draw ? lc.draw->mousePointer.get() : nullptr;
  const ink::Transform* backdrop = root->transform.Find("Backdrop");
  const std::vector<const ink::GameObject*> skip = {backdrop ? backdrop->gameObject() : nullptr, lc.hint.get(),
                                                    tip ? LevelChild(tip, root) : nullptr};
  for (ink::Renderer* r : root->GetComponentsInChildren<ink::Renderer>()) {
    if (!r->isVisible() || dynamic_cast<const ink::LineRenderer*>(r)) continue;
    const ink::GameObject* object = LevelChild(r->gameObject(), root);
    if (!object || std::find(skip.begin(), skip.end(), object) != skip.end()) continue;
    shown_.push_back({r->WorldBounds(), object->name, object->CompareTag("Wall")});
  }
}

void HudWatch::Look() {
  const ink::Camera* cam = ink::Camera::main();
  if (!cam) return;
  const ink::Bounds2 view = ViewOf(*cam);
  for (const Shown& s : shown_) {
    const ink::Bounds2 box = Within(s.box, view);
    for (const HudRect& hud : screenRegion_) {
      ink::Bounds2 test = box;
      // Scenery may run on under the banner; only its top must show.
      if (hud.name == kBanner && s.wall) test.min.y = test.max.y - 0.001f;
      if (!Overlap(test, hud.box)) continue;
      const std::string line = s.name + " enters the " + hud.name;
      if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
    }
  }
}

std::vector<std::string> HudIntrusions(HeadlessLevel& level) {
  HudWatch watch;
  watch.Begin(level);
  watch.Look();
  return watch.intrusions();
}

}  // namespace app
