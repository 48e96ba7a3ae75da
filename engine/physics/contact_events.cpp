/*
 * Folds fixture contacts into one count per collider pair and turns its changes into enter and
 * exit events for the game's handlers. Touch and Untouch keep the counts, and SettleQuietPairs
 * ends pairs left at zero outside a step. What TakeEvents hands over goes to DeliverContactEvents,
 * which tells both sides of each event.
 */
#include "engine/physics/contact_events.h"

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace ink::physics {

ContactLedger::Key ContactLedger::KeyOf(const Collider2D* a, const Collider2D* b) {
  // Sorting the ids lets (a, b) and (b, a) find the same pair.
  ObjectId x = a->id(), y = b->id();
  return x < y ? Key{x, y} : Key{y, x};
}

void ContactLedger::Touch(Collider2D* a, Collider2D* b, bool trigger, Vec2 point, Vec2 relativeVelocity) {
  Key k = KeyOf(a, b);
  Pair& p = pairs_[k];
  if (p.count++ > 0) return;  // already touching
  // A collider already stored here means the pair entered earlier and has had no exit: its count
  // fell to zero outside a step.
  if (p.a.id() != 0) {
    // Touching again after a rebuild: nothing new, unless it turned trigger or solid.
    if (p.trigger == trigger) return;
    // Must run before the fields below change, as the exit event takes the old trigger kind from
    // the pair.
    Exit(p);
  }
  // `a` is the lower id: for ids 7 and 3 the colliders swap, and the velocity, b's minus a's,
  // changes sign.
  bool swap = a->id() != k.lo;
  p.trigger = trigger;
  p.a = swap ? b : a;
  p.b = swap ? a : b;
  events_.push_back({true, trigger, p.a, p.b, point, swap ? -relativeVelocity : relativeVelocity});
}

void ContactLedger::Untouch(Collider2D* a, Collider2D* b, bool inStep) {
  Key k = KeyOf(a, b);
  auto it = pairs_.find(k);
  if (it == pairs_.end() || --it->second.count > 0) return;
  if (inStep) {
    Exit(it->second);
    pairs_.erase(it);
  } else {
    // The pair stays in the map at count 0, so a Touch before settling finds it and queues no
    // second enter.
    quiet_.push_back(k);
  }
}

void ContactLedger::SettleQuietPairs() {
  for (const Key& k : quiet_) {
    auto it = pairs_.find(k);
    // Skips pairs that touch again, and keys listed twice whose first entry already erased the
    // pair.
    if (it == pairs_.end() || it->second.count > 0) continue;
    Exit(it->second);
    pairs_.erase(it);
  }
  quiet_.clear();
}

void ContactLedger::Exit(const Pair& p) { events_.push_back({false, p.trigger, p.a, p.b, {}, {}}); }

std::vector<ContactEvent> ContactLedger::TakeEvents() {
  std::vector<ContactEvent> out;
  out.swap(events_);
  return out;
}

namespace {

void Call(Component& c, const ContactEvent& e, const Collision2D& collision, Collider2D& other) {
  if (e.trigger) {
    if (e.enter) c.OnTriggerEnter2D(other);
    else c.OnTriggerExit2D(other);
  } else {
    if (e.enter) c.OnCollisionEnter2D(collision);
    else c.OnCollisionExit2D(collision);
  }
}

bool HandlesContacts(const Component& c) {
  const TypeInfo* t = c.typeInfo();
  // A component without type info counts as handling contacts.
  return !t || !(t->unusedCallbacks & Component::kNoContacts);
}

void DeliverSide(const ContactEvent& e, const Ref<Collider2D>& own, const Ref<Collider2D>& other, Vec2 relativeVelocity,
                 std::vector<Ref<Component>>& comps) {
  Collider2D* o = own.get();
  Collider2D* x = other.get();
  if (!o || !x) return;
  Ref<GameObject> receivers[2] = {o->gameObject(), nullptr};
  if (Rigidbody2D* rb = o->attachedRigidbody(); rb && rb->gameObject() != o->gameObject())
    receivers[1] = rb->gameObject();
  Collision2D collision(x, o, e.point, relativeVelocity);
  for (const auto& r : receivers) {
    GameObject* g = r.get();
    // Checked per receiver, because handlers on the first object may destroy or deactivate the
    // second.
    if (!g || g->destroyed() || !g->activeInHierarchy()) continue;
    // Only the components that take contacts; a handler may add or remove components.
    comps.clear();
    for (const auto& c : g->components())
      if (HandlesContacts(*c)) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
      // A handler may have removed either collider for good.
      Collider2D* otherNow = other.get();
      if (!own.get() || !otherNow) return;
      Component* c = ref.get();
      if (c && c->isActiveAndEnabled()) Call(*c, e, collision, *otherNow);
    }
  }
}

}  // namespace

void DeliverContactEvents(const std::vector<ContactEvent>& events) {
  std::vector<Ref<Component>> comps;
  for (const ContactEvent& e : events) {
    DeliverSide(e, e.a, e.b, e.relativeVelocity, comps);
    DeliverSide(e, e.b, e.a, -e.relativeVelocity, comps);
  }
}

}  // namespace ink::physics
