/*
 * Blows on the listed bodies and on the drawn one once the stroke is complete. The push comes from
 * Update, while GustLoop and IE_Fade only animate the wind picture, so a fan without one still
 * pushes.
 */
#include "hazards/FanController.h"

#include "engine/core/reflect.h"
#include "vocabulary/PlaySession.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

INK_REGISTER(FanController)

void FanController::Reflect(ink::TypeBuilder<FanController>& t) {
  t.Field("playerRigLst", &FanController::playerRigLst)
      .Field("lvController", &FanController::lvController)
      .Field("force", &FanController::force)
      .Field("wind", &FanController::wind);
}

void FanController::Awake() {
  if (ink::GameObject* w = wind.get()) w->SetActive(false);
  isDrawComplete = false;
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](FanController& f) {
    f.isDrawComplete = true;
    f.GustLoop();
  });
}

void FanController::GustLoop() {
  ink::GameObject* w = wind.get();
  if (!w) return;
  w->SetActive(true);
  w->transform.SetLocalPosition({0, 1, 0});
  ink::Ref<FanController> self = this;
  // Each finished rise starts the next gust, which puts the picture back at its starting height.
  ink::DOLocalMoveY(w->transform, kGustRise, kGustTime).OnComplete([self] {
    if (FanController* f = self.get()) f->GustLoop();
  });
  // Stops the previous fade first, or two routines could set the colour in turn.
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(IE_Fade());
}

ink::Routine FanController::IE_Fade() {
  // Opacity falls from 0.9 to 0 in ten steps.
  for (int step = 9; step >= 0; --step) {
    if (ink::GameObject* w = wind.get())
      if (auto* spr = w->GetComponent<ink::SpriteRenderer>()) spr->color = {1, 1, 1, static_cast<float>(step) / 10.0f};
    co_await ink::WaitForSeconds(kFadeStep);
  }
}

void FanController::Update() {
  if (!isDrawComplete) return;
  for (const auto& ref : playerRigLst)
    if (ink::Rigidbody2D* rb = ref.get()) rb->AddForce(force);
  // Looked up on each frame, since there may be no session or drawn object yet.
  PlaySession* gm = PlaySession::Instance.get();
  ink::GameObject* drawn = gm ? gm->GetDrawObject() : nullptr;
  if (drawn)
    if (auto* rb = drawn->GetComponent<ink::Rigidbody2D>()) rb->AddForce(force);
}
