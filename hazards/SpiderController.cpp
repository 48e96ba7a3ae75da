/*
 * Moves a hanging spider with y tweens instead of gravity. Awake stores the rest height and
 * freezes the body, and the stroke's completion runs Drop. Touching anything but a bee, in either
 * physics callback, cancels the running tween and starts a retreat to the stored height. The
 * level's IsSpiderHit flag, set by the first catch, keeps later ones from being attached.
 */
#include "hazards/SpiderController.h"

#include "engine/core/reflect.h"
#include "vocabulary/LevelContext.h"
#include "vocabulary/Tag.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"

INK_REGISTER(SpiderController)

void SpiderController::Reflect(ink::TypeBuilder<SpiderController>& t) {
  t.Field("lvController", &SpiderController::lvController)
      .Field("lineRenderer", &SpiderController::lineRenderer)
      .Field("startPoint", &SpiderController::startPoint);
}

namespace {
bool IsCatchable(const ink::GameObject* g) { return g->CompareTag(Tag::DRAWING_OBJECT) || g->CompareTag(Tag::DOG); }
}  // namespace

void SpiderController::SetBodyType(bool isStatic) {
  if (auto* rb = rig.get()) rb->bodyType = isStatic ? ink::RigidbodyType2D::Static : ink::RigidbodyType2D::Dynamic;
}

void SpiderController::Awake() {
  // Update writes points 0 and 1, so the line needs two positions from the start.
  if (auto* lr = lineRenderer.get()) lr->SetPositionCount(2);
  oldPosY = transform().position().y;
  rig = GetComponent<ink::Rigidbody2D>();
  SetBodyType(true);
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](SpiderController& s) { s.Drop(); });
}

void SpiderController::Update() {
  ink::LineRenderer* lr = lineRenderer.get();
  if (!lr) return;
  if (ink::GameObject* anchor = startPoint.get()) lr->SetPosition(0, anchor->transform.position());
  lr->SetPosition(1, transform().position());
}

void SpiderController::Drop() {
  SetBodyType(false);
  // The tweens can outlast the spider, so each callback goes through the handle and stops when it
  // is empty.
  ink::Ref<SpiderController> self = this;
  // Both targets derive from the stored height: from a rest at y 3 it goes to 3 - 5 = -2, then
  // back to 3.
  ink::DOMoveY(transform(), oldPosY - kDrop, kDropTime).SetEase(ink::Ease::Linear).OnComplete([self] {
    SpiderController* s = self.get();
    if (!s) return;
    ink::DOMoveY(s->transform(), s->oldPosY, kClimbTime).OnComplete([self] {
      if (SpiderController* sp = self.get()) sp->SetBodyType(true);
    });
  });
}

void SpiderController::Catch(ink::GameObject* caught, ink::Rigidbody2D* body) {
  // Comes before the flag check so that a body touched after the first catch is still frozen,
  // though not carried.
  if (body) body->bodyType = ink::RigidbodyType2D::Static;
  LevelContext* lv = lvController.get();
  if (!lv || lv->IsSpiderHit) return;
  caught->transform.SetParent(&transform());
  lv->IsSpiderHit = true;
}

void SpiderController::OnTriggerEnter2D(ink::Collider2D& other) {
  ink::GameObject* g = other.gameObject();
  if (!g->CompareTag(Tag::BEE)) {
    // Without the kill, the drop or climb would go on driving y against the retreat.
    ink::DOKill(transform(), false);
    ink::DOMoveY(transform(), oldPosY, kRetreatTime);
  }
  if (IsCatchable(g)) Catch(g, other.attachedRigidbody());
}

void SpiderController::OnCollisionEnter2D(const ink::Collision2D& collision) {
  LevelContext* lv = lvController.get();
  if (lv && lv->IsSpiderHit) return;
  ink::GameObject* g = collision.gameObject();
  if (!g->CompareTag(Tag::BEE)) {
    ink::DOKill(transform(), false);
    ink::Ref<SpiderController> self = this;
    ink::DOMoveY(transform(), oldPosY, kRetreatTime).OnComplete([self] {
      if (SpiderController* s = self.get()) s->SetBodyType(true);
    });
  }
  if (IsCatchable(g)) Catch(g, collision.rigidbody());
}
