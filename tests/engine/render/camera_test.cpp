/*
 * Checks how a camera converts between screen pixels, viewport fractions and world units, in both
 * directions, and which camera counts as the main one. Cameras are made through the fixture, whose
 * engine gives a 720 x 1280 screen unless a test sets another backend.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_service.h"

namespace {

using ink::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // The default tag makes the camera a candidate for Camera::main; pass another tag for a plain
  // one.
  ink::Camera* MakeCamera(Vec3 at, const std::string& tag = "MainCamera") {
    ink::GameObject* g = engine.CreateObject("Camera");
    g->tag = tag;
    g->transform.SetPosition(at);
    return g->AddComponent<ink::Camera>();
  }
  ink::Engine engine;
};

TEST_F(CameraTest, ScreenCornersAndCentreMapOntoTheView) {
  ink::Camera* cam = MakeCamera({1, 2, -10});
  EXPECT_EQ(ink::Screen::width(), 720);
  EXPECT_EQ(ink::Screen::height(), 1280);
  struct Case {
    const char* what;
    Vec3 screen, world;
  };
  // The screen shows 7.2 x 12.8 units, 100 pixels to a unit, so its edges lie 3.6 and 6.4 from the
  // camera. Screen z is the distance in front of the camera: 10 from z = -10 lands on world z = 0.
  // The last case is 180 pixels left of the centre, or 1.8 units.
  const Case cases[] = {
      {"bottom left", {0, 0, 10}, {1 - 3.6f, 2 - 6.4f, 0}},
      {"top right", {720, 1280, 10}, {1 + 3.6f, 2 + 6.4f, 0}},
      {"centre at the camera's depth", {360, 640, 0}, {1, 2, -10}},
      {"a quarter in", {180, 320, 10}, {1 - 1.8f, 2 - 3.2f, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
  }
  ExpectNear(cam->ScreenToViewportPoint({720, 0, 3}), {1, 0, 3}, "viewport");
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 10}), {1, 2, 0}, "viewport centre");
  // The top edge is viewport y = 1, and world z = 5 lies 15 in front of a camera at -10.
  ExpectNear(cam->WorldToViewportPoint({1, 2 + 6.4f, 5}), {0.5f, 1, 15}, "world to viewport");
}

TEST_F(CameraTest, ASmallerViewSeesTheSameWorld) {
  // A letterboxed 540 x 960 window shows the same 7.2 x 12.8 units.
  engine.Service<ink::RenderService>().SetBackend(std::make_unique<ink::NullBackend>(540, 960));
  ink::Camera* cam = MakeCamera({0, 0, -10});
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 960);
  // Here 540 pixels cover 7.2 units, 75 to a unit, so the right edge is 270 / 75 = 3.6 from the
  // centre.
  ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {3.6f, 6.4f, 0}, "top right");
  ExpectNear(cam->ScreenToWorldPoint({270, 480, 10}), {0, 0, 0}, "centre");
  ExpectNear(cam->WorldToScreenPoint({-3.6f, -6.4f, 0}), {0, 0, 10}, "bottom left");
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(ink::Camera::main(), nullptr);
  ink::Camera* other = MakeCamera({0, 0, -10}, "Untagged");
  EXPECT_EQ(ink::Camera::main(), other) << "the first camera when none is tagged";
  ink::Camera* tagged = MakeCamera({0, 0, -10});
  EXPECT_EQ(ink::Camera::main(), tagged);
  // The tagged camera must give way both when it is disabled itself and when its object is
  // inactive.
  tagged->SetEnabled(false);
  EXPECT_EQ(ink::Camera::main(), other);
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(ink::Camera::main(), other);
  engine.DestroyImmediate(other->gameObject());
  // The tagged camera's object is still inactive, so destroying the other camera leaves none to
  // choose.
  EXPECT_EQ(ink::Camera::main(), nullptr);
}

}  // namespace
