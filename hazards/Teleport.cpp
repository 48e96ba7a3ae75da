#include "hazards/Teleport.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

INK_REGISTER(Teleport)

void Teleport::Reflect(ink::TypeBuilder<Teleport>& t) {
  t.Field("endPos", &Teleport::endPos).Field("carrier", &Teleport::carrier);
}

void Teleport::OnTriggerEnter2D(ink::Collider2D& other) {
  ink::GameObject* c = carrier.get();
  ink::GameObject* exit = endPos.get();
  if (!c || !exit) return;
  ink::GameObject* entering = other.gameObject();
  c->transform.SetPosition(transform().position());
  entering->transform.SetParent(&c->transform, true);
  c->transform.SetPosition(exit->transform.position());
  entering->transform.SetParent(nullptr, true);
  mSent.push_back(entering);
}

void Teleport::OnDestroy() {
  for (const auto& ref : mSent)
    if (ink::GameObject* g = ref.get(); g && !g->parentObject()) ink::Destroy(g);
  mSent.clear();
}
