// The orthographic camera and the screen it draws on.
//
// Screen points are pixels of the game view (letterbox bars excluded), origin at the
// bottom left, y up; z is the distance in front of the camera. Viewport points run
// 0..1 over the view. The camera does not rotate.
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/render/renderer.h"

namespace ink {

class Camera : public Component {
  INK_COMPONENT(Camera)

 public:
  float orthographicSize = 6.4f;  // half the visible height, world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  ~Camera() override;

  // The most recently enabled camera tagged "MainCamera", else the oldest enabled
  // camera; null when there is none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  // What this camera shows this frame, for drawing.
  View view() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float SafeSize() const;
};

namespace Screen {
// Pixel size of the game view: the active render back end's, 720 x 1280 without one.
int width();
int height();
}  // namespace Screen

}  // namespace ink
