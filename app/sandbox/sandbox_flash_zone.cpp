/*
 * Counts trigger entries and tweens the sprite from the flash colour back to the colour read in
 * Awake. Entries count even without a sprite.
 */
#include "app/sandbox/sandbox_flash_zone.h"

#include "engine/core/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace app {

INK_REGISTER(SandboxFlashZone)

void SandboxFlashZone::Reflect(ink::TypeBuilder<SandboxFlashZone>& t) {
  t.Field("flashColor", &SandboxFlashZone::flashColor).Field("flashSeconds", &SandboxFlashZone::flashSeconds);
}

void SandboxFlashZone::Awake() {
  if (auto* look = GetComponent<ink::SpriteRenderer>()) restColor_ = look->color;
}

void SandboxFlashZone::OnTriggerEnter2D(ink::Collider2D& /*other*/) {
  ++entries_;
  auto* look = GetComponent<ink::SpriteRenderer>();
  if (!look) return;
  // A new entry restarts the flash rather than queueing another.
  ink::DOKill(look);
  look->color = flashColor;
  // Fading to the colour saved in Awake, not the current one, keeps an entry in mid-flash from
  // making a half-faded colour the new rest colour.
  ink::Tweens::To(look, [look] { return look->color; }, [look](ink::Color c) { look->color = c; }, restColor_,
                  flashSeconds)
      .SetEase(ink::Ease::OutQuad);
}

}  // namespace app
