/*
 * Loops the play button's breathing for as long as its coroutine runs. The coroutine paces the
 * tint itself and leaves scaling to tweens, whose completion callbacks shake the icon.
 */
#include "screens/PlayButtonAnimation.h"

#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

INK_REGISTER(PlayButtonAnimation)
void PlayButtonAnimation::Reflect(ink::TypeBuilder<PlayButtonAnimation>&) {}

namespace {
constexpr int kTintSteps = 10;
constexpr float kDimmed = 0.8f;
constexpr float kPixel = 0.01f;  // shake strengths are in reference pixels; the UI is in world units
}  // namespace

// Hiding home ends the loop wherever it was, maybe shrunk and dimmed: each showing starts
// it again from the button at rest.
void PlayButtonAnimation::OnEnable() {
  // Kill the running scale tween first, or it would go on writing over the reset scale.
  ink::DOKill(transform());
  transform().SetLocalScale({1, 1, 1});
  Tint(1);
  StartCoroutine(IE_Breathe());
}

void PlayButtonAnimation::ShakeIcon(float duration, float strength, int vibrato) {
  if (transform().childCount() == 0) return;
  auto* icon = transform().GetChild(0)->gameObject()->GetComponent<ink::RectTransform>();
  // A strength of 15 becomes 0.15 world units.
  if (icon) ink::DOShakeAnchorPos(*icon, duration, strength * kPixel, vibrato, 90, false, true);
}

void PlayButtonAnimation::Tint(float brightness) {
  if (auto* image = GetComponent<ink::Image>()) image->color = ink::Color{brightness, brightness, brightness, 1};
}

ink::Routine PlayButtonAnimation::IE_Breathe() {
  // The tween callbacks check this reference because they can fire after the component is gone.
  ink::Ref<PlayButtonAnimation> self(this);
  while (true) {
    ink::DOScale(transform(), {1.05f, 1.05f, 1}, 0.2f).OnComplete([self] {
      if (self.get()) self->ShakeIcon(0.3f, 15, 50);
    });
    float b = 1;
    Tint(b);
    // Brightness stays at 1 here; the ten waits last about as long as the 0.2 s swell.
    for (int i = 0; i < kTintSteps; ++i) {
      Tint(b);
      co_await ink::WaitForSeconds(0.02);
    }
    co_await ink::WaitForSeconds(0.5);
    // (1 - 0.8) / 10 takes 0.02 off per step.
    const float step = (b - kDimmed) / kTintSteps;
    for (int i = 0; i < kTintSteps; ++i) {
      b -= step;
      Tint(b);
      co_await ink::WaitForSeconds(0.02);
    }
    ink::DOScale(transform(), {0.85f, 0.85f, 1}, 0.4f).OnComplete([self] {
      if (!self.get()) return;
      self->Tint(kDimmed);
      self->ShakeIcon(0.2f, 10, 40);
    });
    // Covers the 0.4 s shrink and the 0.2 s shake, then leaves about 0.4 s of rest.
    co_await ink::WaitForSeconds(1.0);
  }
}
