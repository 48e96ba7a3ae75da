/*
 * The first accepted collision starts a coroutine that swaps in the cracked picture and plays the
 * sound at once, then, after kBreakDelay, spawns the effect and turns off the collider and sprite.
 */
#include "hazards/IceTrigger.h"

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/Tag.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"

INK_REGISTER(IceTrigger)

void IceTrigger::Reflect(ink::TypeBuilder<IceTrigger>& t) {
  t.Field("hitSpr", &IceTrigger::hitSpr).CopiedField("fx", &IceTrigger::fx);
}

void IceTrigger::OnCollisionEnter2D(const ink::Collision2D& collision) {
  if (isTrigger || collision.gameObject()->CompareTag(Tag::MOUSE_DRAW)) return;
  // Set before the coroutine starts, so contacts during the wait can't start a second break.
  isTrigger = true;
  StartCoroutine(IE_Break());
}

ink::Routine IceTrigger::IE_Break() {
  auto* picture = GetComponent<ink::SpriteRenderer>();
  if (picture && hitSpr) picture->sprite = hitSpr;
  SoundController::PlaySoundEffect(&SoundController::IceBreak);
  co_await ink::WaitForSeconds(kBreakDelay);
  if (ink::GameObject* t = fx.get()) {
    ink::GameObject* copy = ink::Instantiate(t, &transform());
    copy->transform.SetLocalPosition({1, 0, 0});
    copy->transform.SetLocalScale({1, 1, 1});
  }
  // Until this point the cracked ice still blocks. Only these components are disabled, not the
  // object that the effect copy was placed under.
  if (auto* box = GetComponent<ink::BoxCollider2D>()) box->SetEnabled(false);
  if (auto* p = GetComponent<ink::SpriteRenderer>()) p->SetEnabled(false);
}
