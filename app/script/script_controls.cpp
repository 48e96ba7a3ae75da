/*
 * Looks up, at the moment of the call, what a script may tap or read. Buttons and texts are
 * gathered from the live engine and filtered, and nothing is cached, so an answer goes stale once
 * a frame runs. Both lookups share one visibility test, made on the centre point through the main
 * camera.
 */
#include "app/script/script_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// Controls whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 0.05f;

bool OnScreen(ink::Vec2 world) {
  ink::Camera* cam = ink::Camera::main();
  // Without a main camera nothing counts as visible, so both lists come back empty.
  if (!cam) return false;
  const ink::Vec3 v = cam->WorldToViewportPoint(ink::Vec3(world));
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool BoundTo(const ink::Button& control, const std::string& handler) {
  return std::any_of(control.onClick.bindings.begin(), control.onClick.bindings.end(),
                     [&](const ink::Binding& b) { return b.method == handler; });
}

}  // namespace

ink::Vec2 ControlCentre(const ink::Button& control) {
  // The transform's position stands in only for a control that has no graphic.
  if (ink::Graphic* g = control.graphic()) return g->WorldBounds().center();
  return control.transform().position().xy();
}

std::vector<ink::Button*> VisibleControls(const ink::Engine& engine, const std::string& handler) {
  std::vector<ink::Button*> found;
  for (ink::Button* b : engine.FindObjectsOfType<ink::Button>())
    if (b->isActiveAndEnabled() && BoundTo(*b, handler) && OnScreen(ControlCentre(*b))) found.push_back(b);
  std::stable_sort(found.begin(), found.end(), [](ink::Button* a, ink::Button* b) {
    const ink::Vec2 pa = ControlCentre(*a), pb = ControlCentre(*b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return found;
}

std::vector<std::string> VisibleTexts(const ink::Engine& engine) {
  std::vector<std::string> texts;
  // A label faded to an alpha of 0.01 or less is left out even while active.
  for (ink::Text* t : engine.FindObjectsOfType<ink::Text>())
    if (t->isActiveAndEnabled() && t->drawColor().a > 0.01f && OnScreen(t->WorldBounds().center()))
      texts.push_back(t->text);
  return texts;
}

}  // namespace app
