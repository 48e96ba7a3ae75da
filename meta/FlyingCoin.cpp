/*
 * Clones a template object, sets the clone on one object's position and tweens it to another's,
 * destroying it on completion.
 */
#include "meta/FlyingCoin.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

void FlyCoin(const ink::Ref<ink::GameObject>& coinTemplate, ink::Transform& parent,
             const ink::Ref<ink::GameObject>& from, const ink::Ref<ink::GameObject>& to) {
  const ink::GameObject* original = coinTemplate.get();
  const ink::GameObject* a = from.get();
  const ink::GameObject* b = to.get();
  if (!original || !a || !b) return;
  ink::GameObject* c = ink::Instantiate(original, &parent);
  c->SetActive(true);
  c->transform.SetLocalScale({1, 1, 1});
  c->transform.SetPosition(a->transform.position());
  ink::Ref<ink::GameObject> flying(c);
  // The target's position is read once, here: a target that moves during the flight is not
  // followed.
  ink::DOMove(c->transform, b->transform.position(), 0.3f).SetEase(ink::Ease::InFlash).OnComplete([flying] {
    ink::Destroy(flying.get());
  });
}
