/*
 * Counts down the life of one drawn object with values copied from the controller in Start, and
 * destroys the object when its time runs out.
 */
#include "drawing/DestroyPath.h"

#include <string>

#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"

INK_REGISTER(DestroyPath)

void DestroyPath::Reflect(ink::TypeBuilder<DestroyPath>& t) {
  t.Field("isPermanent", &DestroyPath::isPermanent).Field("destroyCounter", &DestroyPath::destroyCounter);
}

void DestroyPath::Start() {
  ink::GameObject* g = ink::FindObject("DrawingManager");
  managerScript = g ? g->GetComponent<DrawingManager>() : nullptr;
  if (DrawingManager* dm = managerScript.get()) {
    destroyCounter = dm->lifeTime;
    isPermanent = dm->isPermanent;
  }
}

void DestroyPath::Update() {
  // cloneNumber is already one past the newest stroke: after two strokes it is 2, so a release
  // arms only "Drawing1".
  if (ink::Input::GetMouseButtonUp(0) && gameObject()->name == "Drawing" + std::to_string(DrawingManager::cloneNumber - 1))
    canDestroy = true;
  // A lifeTime of 0 never enters this branch, so such a stroke stays.
  if (destroyCounter > 0 && !isPermanent && canDestroy) {
    destroyCounter -= ink::Time::deltaTime();
    if (destroyCounter <= 0) ink::Destroy(gameObject());
  }
}
