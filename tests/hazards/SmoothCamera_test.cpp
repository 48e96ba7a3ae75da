/*
 * Runs the follow camera in a bare engine and checks where it settles with a target, as a second
 * camera, and with no target or a destroyed one. The smoothing needs time, so positions are
 * compared after two seconds and with a small tolerance.
 */
#include "hazards/SmoothCamera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace {

// A main camera at z -10 with the follower attached and no target yet; each test sets its own.
struct CameraScene {
  CameraScene() {
    cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<ink::Camera>();
    follow = cam->AddComponent<SmoothCamera>();
    follow->fixedY = 1.0f;
  }
  ink::Engine engine;
  ink::GameObject* cam = nullptr;
  SmoothCamera* follow = nullptr;
};

TEST(SmoothCamera, CentresItsTargetHorizontallyAtTheFixedHeight) {
  CameraScene s;
  ink::GameObject* dog = s.engine.CreateObject("Dog");
  dog->transform.SetPosition({3, -2, 0});
  s.follow->target = dog;
  s.engine.RunSeconds(2.0);
  const ink::Vec3 p = s.cam->transform.position();
  EXPECT_NEAR(p.x, 3.0f, 0.01f);
  EXPECT_NEAR(p.y, 1.0f, 0.01f);
  // Depth must stay exactly -10: the follower may move the camera only in x and y.
  EXPECT_FLOAT_EQ(p.z, -10.0f);
}

TEST(SmoothCamera, ASecondCameraFollowsByItsOwnView) {
  CameraScene s;  // the main camera, without a target
  ink::GameObject* level = s.engine.CreateObject("LevelCamera");
  level->transform.SetPosition({0, 0, -10});
  level->AddComponent<ink::Camera>();
  auto* follow = level->AddComponent<SmoothCamera>();
  ink::GameObject* dog = s.engine.CreateObject("Dog");
  dog->transform.SetPosition({2, 0, 0});
  follow->target = dog;
  s.engine.RunSeconds(2.0);
  EXPECT_NEAR(level->transform.position().x, 2.0f, 0.01f);  // settles; no drift
  // Two more seconds tell a camera at rest from one merely passing x = 2.
  s.engine.RunSeconds(2.0);
  EXPECT_NEAR(level->transform.position().x, 2.0f, 0.01f);
}

TEST(SmoothCamera, StaysPutWithoutATarget) {
  CameraScene s;
  s.engine.RunFrames(30);
  EXPECT_EQ(s.cam->transform.position(), (ink::Vec3{0, 0, -10}));
  ink::GameObject* dog = s.engine.CreateObject("Dog");
  dog->transform.SetPosition({3, 0, 0});
  s.follow->target = dog;
  // The follower still refers to the dog when it is destroyed, so this covers a target lost during
  // play as well as one never set.
  s.engine.Destroy(dog);
  s.engine.RunFrames(30);
  EXPECT_EQ(s.cam->transform.position(), (ink::Vec3{0, 0, -10}));
}

}  // namespace
