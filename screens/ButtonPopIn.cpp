/*
 * Each showing kills old tweens, shrinks the control to zero, waits out Delay() and grows it back.
 * The end of the growth plays the sound and hands over to Idle(), which a subclass can fill with
 * its own motion.
 */
#include "screens/ButtonPopIn.h"

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"

INK_REGISTER(NextButtonAnimation)
void NextButtonAnimation::Reflect(ink::TypeBuilder<NextButtonAnimation>&) {}
INK_REGISTER(SkipButtonOnResultAnimation)
void SkipButtonOnResultAnimation::Reflect(ink::TypeBuilder<SkipButtonOnResultAnimation>&) {}
INK_REGISTER(SelectLevelButtonAnimation)
void SelectLevelButtonAnimation::Reflect(ink::TypeBuilder<SelectLevelButtonAnimation>&) {}
INK_REGISTER(ReplayButtonAnimation)
void ReplayButtonAnimation::Reflect(ink::TypeBuilder<ReplayButtonAnimation>&) {}

void ButtonPopIn::OnEnable() {
  // An idle loop left from the last showing would fight the new entrance.
  ink::DOKill(transform());
  transform().SetLocalScale({0, 0, 1});
  if (Delay() > 0)
    StartCoroutine(IE_Entrance());
  else
    Grow();
}

ink::Routine ButtonPopIn::IE_Entrance() {
  co_await ink::WaitForSeconds(Delay());
  Grow();
}

void ButtonPopIn::Grow() {
  // The component may be gone when the tween ends, so the callback checks this reference first.
  ink::Ref<ButtonPopIn> self(this);
  ink::DOScale(transform(), 1.0f, 0.2f).OnComplete([self] {
    if (!self.get()) return;
    SoundController::PlaySoundEffect(&SoundController::ShowButtonSound);
    self->Idle();
  });
}

void NextButtonAnimation::Idle() { StartCoroutine(IE_Pulse()); }

ink::Routine NextButtonAnimation::IE_Pulse() {
  ink::Transform* t = &transform();
  while (true) {
    // Up takes 0.3 s and down 0.5 s, so the control rests at 0.96 for about 1.2 s of each 2 s
    // round.
    ink::DOScale(*t, {1.03f, 1.03f, 1}, 0.3f).OnComplete([t] { ink::DOScale(*t, {0.96f, 0.96f, 1}, 0.5f); });
    co_await ink::WaitForSeconds(2.0);
  }
}

void SkipButtonOnResultAnimation::Idle() {
  transform().SetLocalScale({1, 1, 1});
  ink::DOScale(transform(), 1.1f, 0.5f).SetLoops(-1, ink::LoopType::Restart);
}
