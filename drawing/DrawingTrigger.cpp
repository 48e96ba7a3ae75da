#include "drawing/DrawingTrigger.h"

#include "engine/core/reflect.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/Tag.h"
#include "engine/physics/collider2d.h"

INK_REGISTER(DrawingTrigger)

void DrawingTrigger::Reflect(ink::TypeBuilder<DrawingTrigger>& t) {
  t.Field("isTriggerWithPlayer", &DrawingTrigger::isTriggerWithPlayer);
}

void DrawingTrigger::OnTriggerEnter2D(ink::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Tag::PLAYER) || !isTriggerWithPlayer) return;
  // A loss like any other, so the player is told of it on the lose panel.
  if (PlaySession* gm = PlaySession::Instance.get()) {
    gm->ReportLoss(LossCause::Water);
    gm->Lose();
  }
}
