#include "hazards/SmoothCamera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"

INK_REGISTER(SmoothCamera)

void SmoothCamera::Reflect(ink::TypeBuilder<SmoothCamera>& t) {
  t.Field("dampTime", &SmoothCamera::dampTime).Field("target", &SmoothCamera::target).Field("fixedY", &SmoothCamera::fixedY);
}

ink::Vec3 SmoothCamera::SmoothDamp(ink::Vec3 current, ink::Vec3 goal, ink::Vec3& velocity, float smoothTime,
                                   float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const ink::Vec3 change = current - goal;
  const ink::Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  ink::Vec3 out = goal + (change + temp) * decay;
  // No overshoot past the goal.
  const ink::Vec3 toGoal = goal - current, fromGoal = out - goal;
  if (toGoal.x * fromGoal.x + toGoal.y * fromGoal.y + toGoal.z * fromGoal.z > 0) {
    out = goal;
    velocity = {};
  }
  return out;
}

void SmoothCamera::Update() {
  ink::GameObject* t = target.get();
  // The camera it moves is its own when it sits on one (a level's camera beside the
  // scene's), else the main camera.
  ink::Camera* cam = GetComponent<ink::Camera>();
  if (!cam) cam = ink::Camera::main();
  if (!t || !cam) return;
  const ink::Vec3 targetPos = t->transform.position();
  const float depth = cam->WorldToViewportPoint(targetPos).z;
  const ink::Vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, depth});
  const ink::Vec3 own = transform().position();
  // The view moves in x and y only; the camera keeps its depth.
  const ink::Vec3 destination{own.x + targetPos.x - centre.x, own.y + fixedY - centre.y, own.z};
  transform().SetPosition(SmoothDamp(own, destination, velocity, dampTime, ink::Time::deltaTime()));
}
