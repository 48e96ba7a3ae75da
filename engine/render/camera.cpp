/*
 * Converts points between screen, viewport and world, and chooses the main camera. Screen and
 * world meet in viewport space, and the conversions share SafeSize and the pixel size with view(),
 * so picking and drawing agree. Enabled cameras stand in one shared list that OnEnable adds to and
 * OnDisable and the destructor take from; main() searches it. Pixel sizes come from the current
 * engine's render back end.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_service.h"

namespace ink {
namespace {

// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* c) {
  auto& v = EnabledCameras();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace

INK_REGISTER(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

// The list holds plain pointers it does not own, so a dying camera must leave it; Forget does
// nothing for one already gone.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  auto& v = EnabledCameras();
  // A camera already listed keeps its place, since main() reads age from the order.
  if (std::find(v.begin(), v.end(), this) != v.end()) return;
  v.push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// The newest enabled camera tagged "MainCamera" (a level's own following camera takes
// over from the scene's while it lives), else the oldest enabled camera.
Camera* Camera::main() {
  auto& v = EnabledCameras();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if ((*it)->isActiveAndEnabled() && (*it)->tag() == "MainCamera") return *it;
  for (Camera* c : v)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
  // Raising both sizes to at least 1 keeps a view of zero height from dividing by zero.
  return static_cast<float>(std::max(pixelWidth(), 1)) / static_cast<float>(std::max(pixelHeight(), 1));
}

float Camera::SafeSize() const { return View::SafeOrthographicSize(orthographicSize); }

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(std::max(pixelWidth(), 1)), s.y / static_cast<float>(std::max(pixelHeight(), 1)),
          s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = transform().position();
  // At a safe size of 6.4 on 720 x 1280, h is 12.8 and w 7.2, so viewport x = 1 lies 3.6 units
  // right of the center.
  float h = 2 * SafeSize(), w = h * aspect();
  return {c.x + (v.x - 0.5f) * w, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float h = 2 * SafeSize(), w = h * aspect();
  return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

View Camera::view() const {
  View v;
  v.center = transform().position().xy();
  v.orthographicSize = SafeSize();
  v.pixelWidth = pixelWidth();
  v.pixelHeight = pixelHeight();
  return v;
}

namespace Screen {
namespace {
RenderBackend* ActiveBackend() {
  // Checked before asking for the current engine, so sizes can be read with no engine running;
  // callers then fall back to the reference size.
  if (!Engine::HasCurrent()) return nullptr;
  RenderService* s = Engine::Current().FindService<RenderService>();
  return s ? &s->backend() : nullptr;
}
}  // namespace

int width() {
  RenderBackend* b = ActiveBackend();
  return b ? b->width() : kViewReferenceWidth;
}
int height() {
  RenderBackend* b = ActiveBackend();
  return b ? b->height() : kViewReferenceHeight;
}
}  // namespace Screen

}  // namespace ink
