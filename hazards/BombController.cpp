/*
 * Runs a bomb from rest through fuse and blast to the check for hurt dogs. The stroke's end calls
 * StartBomb, Update counts down and calls Explode, and the end of its scaling tween calls
 * BlastCheck. isExploding is raised for the blast, and collisions with drawn bodies count only
 * while it is set. Contact with an enemy bypasses this path and goes straight to the level's
 * DesTroyAll.
 */
#include "hazards/BombController.h"

#include <string>

#include "audio/SoundController.h"
#include "audio/Vibration.h"
#include "characters/Player.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "vocabulary/LevelContext.h"
#include "vocabulary/Tag.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

INK_REGISTER(BombController)

void BombController::Reflect(ink::TypeBuilder<BombController>& t) {
  t.Field("lvController", &BombController::lvController)
      .Field("text", &BombController::text)
      .Field("renderSpr", &BombController::renderSpr)
      .CopiedField("bombExplosion", &BombController::bombExplosion)
      .Method("StartBomb", &BombController::StartBomb);
}

void BombController::Awake() {
  rig = GetComponent<ink::Rigidbody2D>();
  // A static body ignores gravity, which holds the bomb in place until StartBomb makes it dynamic.
  if (auto* rb = rig.get()) rb->bodyType = ink::RigidbodyType2D::Static;
  isCountdown = false;
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](BombController& b) { b.StartBomb(); });
}

void BombController::StartBomb() {
  isCountdown = true;
  timeLeft = kFuse;
  if (auto* rb = rig.get()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  isExploding = false;
}

void BombController::ShowLabel(bool visible) {
  if (ink::Text* t = text.get()) t->SetEnabled(visible);
}

void BombController::Update() {
  if (!isCountdown) return;
  // Tested before the subtraction, so the blast starts on the frame after the time drops below
  // zero. Clearing isCountdown then keeps Update from exploding it again.
  if (timeLeft < 0) {
    Explode();
    timeLeft = 0;
    isCountdown = false;
  } else {
    timeLeft -= ink::Time::deltaTime();
  }
  // The cast drops the fraction: 5.1 shows as 5, and the last second shows as 0.
  if (ink::Text* t = text.get()) t->text = std::to_string(static_cast<int>(timeLeft));
}

void BombController::Explode() {
  if (ink::GameObject* fx = bombExplosion.get()) {
    ink::GameObject* copy = ink::Instantiate(fx, &transform());
    copy->transform.SetLocalPosition({0, 0, 0});
    copy->transform.SetLocalScale({1, 1, 1});
  }
  if (auto* spr = renderSpr.get()) spr->SetEnabled(false);
  isExploding = true;
  ShowLabel(false);
  // Kinematic stops gravity from moving the bomb while the blast grows.
  if (auto* rb = rig.get()) rb->bodyType = ink::RigidbodyType2D::Kinematic;
  SoundController::PlaySoundEffect(&SoundController::BombExplosion);
  // The tween may finish after the bomb is destroyed, so its callback goes through a Ref.
  ink::Ref<BombController> self = this;
  ink::DOScale(transform(), {kBlastScale, kBlastScale, 0}, kBlastTime).OnComplete([self] {
    if (BombController* b = self.get()) b->BlastCheck();
  });
}

void BombController::BlastCheck() {
  if (auto* c = GetComponent<ink::CircleCollider2D>()) c->SetEnabled(false);
  isExploding = false;
  LevelContext* lv = lvController.get();
  if (!lv) return;
  const ink::Vec2 from = transform().position().xy();
  const std::vector<ink::GameObject*> dogs = lv->Dogs();
  // All lines are tested before any dog is hurt. With one dog behind a drawn body and another in
  // the open, the return spares both; hurting dogs inside this loop would make the result depend
  // on their order.
  for (ink::GameObject* dog : dogs) {
    const ink::Vec2 to = dog->transform.position().xy();
    for (const auto& hit : ink::Physics2D::LinecastAll(from, to))
      if (hit.collider && hit.collider->gameObject()->CompareTag(Tag::DRAWING_OBJECT))
        return;  // one shielded dog protects them all
  }
  for (ink::GameObject* dog : dogs)
    if (auto* player = dog->GetComponent<Player>()) player->GetHit();
}

void BombController::OnCollisionEnter2D(const ink::Collision2D& collision) {
  ink::GameObject* other = collision.gameObject();
  if (isExploding && other->CompareTag(Tag::DRAWING_OBJECT)) {
    // Defused: the blast's scaling is cut short, and with it every running tween.
    ink::Tweens::KillAll();
  }
  if (other->CompareTag(Tag::ENEMY)) {
    SoundController::PlaySoundEffect(&SoundController::BombExplosion);
    if (auto* spr = renderSpr.get()) spr->SetEnabled(false);
    ShowLabel(false);
    if (auto* c = GetComponent<ink::CircleCollider2D>()) c->SetEnabled(false);
    if (LevelContext* lv = lvController.get()) lv->DesTroyAll();
    // A setting that was never stored reads as 0, which leaves vibration off.
    if (ink::Prefs::GetInt(Data::IS_VIBRATE_ON, 0) > 0) Vibration::Vibrate(100);
  }
}
