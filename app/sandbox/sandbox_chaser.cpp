/*
 * Each frame the pointer's world position, held inside the camera's view, becomes the target of
 * the object's joint, and physics does the pulling. Awake sets up the layer exceptions and Start
 * records the idle pointer, which Update compares against until the chase begins. Once begun, the
 * chase stays on.
 */
#include "app/sandbox/sandbox_chaser.h"

#include <algorithm>

#include "app/sandbox/sandbox_pointer.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/camera.h"

namespace app {

INK_REGISTER(SandboxChaser)

void SandboxChaser::Reflect(ink::TypeBuilder<SandboxChaser>& t) {
  t.Field("passThroughLayers", &SandboxChaser::passThroughLayers).Field("viewMargin", &SandboxChaser::viewMargin);
}

void SandboxChaser::Awake() {
  for (const std::string& name : passThroughLayers) {
    int layer = ink::Layers::NameToLayer(name);
    if (layer < 0) {
      ink::Log::Warning("SandboxChaser: unknown layer \"" + name + "\"");
      continue;
    }
    // This switches off collisions for the whole layer pair, so other objects on this object's
    // layer pass through too.
    ink::Physics2D::IgnoreLayerCollision(gameObject()->layer, layer);
  }
}

void SandboxChaser::Start() { restingPointer_ = ink::Input::mousePosition(); }

void SandboxChaser::Update() {
  auto* joint = GetComponent<ink::TargetJoint2D>();
  ink::Camera* camera = ink::Camera::main();
  if (!joint || !camera) return;
  if (!chasing_) chasing_ = ink::Input::mousePosition() != restingPointer_ || ink::Input::GetMouseButton(0);
  std::optional<ink::Vec2> pointer = PointerWorldPosition();
  if (!chasing_ || !pointer) return;
  ink::Vec2 low = camera->ViewportToWorldPoint({0, 0, 0}).xy();
  ink::Vec2 high = camera->ViewportToWorldPoint({1, 1, 0}).xy();
  // Capping the margin at half the view keeps clamp's lower bound from passing its upper one: a
  // view 0.6 wide gives 0.3, pinning the target to the centre.
  float mx = std::min(viewMargin, (high.x - low.x) * 0.5f), my = std::min(viewMargin, (high.y - low.y) * 0.5f);
  joint->target = {std::clamp(pointer->x, low.x + mx, high.x - mx), std::clamp(pointer->y, low.y + my, high.y - my)};
}

}  // namespace app
