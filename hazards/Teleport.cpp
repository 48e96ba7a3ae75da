/*
 * Shifts an entering body by hanging it on a carrier that jumps from entrance to exit, then lets
 * it go and lists it for OnDestroy.
 */
#include "hazards/Teleport.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

INK_REGISTER(Teleport)

void Teleport::Reflect(ink::TypeBuilder<Teleport>& t) {
  t.Field("endPos", &Teleport::endPos).Field("carrier", &Teleport::carrier);
}

void Teleport::OnTriggerEnter2D(ink::Collider2D& other) {
  ink::GameObject* c = carrier.get();
  ink::GameObject* exit = endPos.get();
  if (!c || !exit) return;
  // What enters is the body the collider belongs to: a body of several colliders (the
  // dog's body and hitbox) travels whole, and once.
  ink::Rigidbody2D* body = other.attachedRigidbody();
  ink::GameObject* entering = body ? body->gameObject() : other.gameObject();
  const std::int64_t frame = ink::Time::frameCount();
  if (entering->id() == lastSent_ && frame == lastSentFrame_) return;
  lastSent_ = entering->id();
  lastSentFrame_ = frame;
  // The carrier must stand at the entrance before the parenting: with entrance x 2 and exit x 10,
  // a body at 2.5 hangs at +0.5 and lands at 10.5.
  c->transform.SetPosition(transform().position());
  entering->transform.SetParent(&c->transform, true);
  c->transform.SetPosition(exit->transform.position());
  entering->transform.SetParent(nullptr, true);
  sent_.push_back(entering);
}

void Teleport::OnDestroy() {
  // Objects that have gained a parent since are left to that parent.
  for (const auto& ref : sent_)
    if (ink::GameObject* g = ref.get(); g && !g->parentObject()) ink::Destroy(g);
  sent_.clear();
}
