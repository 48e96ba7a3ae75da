/*
 * Runs the label's entrance as one coroutine, begun anew on each enable, in which each wait leaves
 * the tween before it time to finish.
 */
#include "screens/OuchTextAnimation.h"

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

INK_REGISTER(OuchTextAnimation)
void OuchTextAnimation::Reflect(ink::TypeBuilder<OuchTextAnimation>& t) {
  t.Field("ouchObj", &OuchTextAnimation::ouchObj);
}

namespace {
// Where the label falls from and comes to rest, in world units.
constexpr float kX = -1.0f;
constexpr float kRest = 2.5f;
}  // namespace

void OuchTextAnimation::OnEnable() { StartCoroutine(IE_Drop()); }

ink::Routine OuchTextAnimation::IE_Drop() {
  ink::GameObject* ouch = ouchObj.get();
  auto* rect = ouch ? ouch->GetComponent<ink::RectTransform>() : nullptr;
  // Leaves before anything is hidden, so an object without a RectTransform stays as it was.
  if (!rect) co_return;
  ouch->SetActive(false);
  rect->SetAnchoredPosition({kX, 5.0f});
  co_await ink::WaitForSeconds(1.0);
  ouch->SetActive(true);
  ink::DOAnchorPos(*rect, {kX, kRest}, 0.5f);
  co_await ink::WaitForSeconds(0.5);
  // Rebounds to 2.8 and falls back to 2.5.
  ink::DOAnchorPos(*rect, {kX, kRest + 0.3f}, 0.05f);
  co_await ink::WaitForSeconds(0.1);
  ink::DOAnchorPos(*rect, {kX, kRest}, 0.03f);
  co_await ink::WaitForSeconds(0.15);
  auto* image = ouch->GetComponent<ink::Image>();
  for (int k = 0; k <= 8; ++k) {
    // Even steps show the image, so the last one, 8, leaves it visible.
    if (image) image->SetEnabled(k % 2 == 0);
    co_await ink::WaitForSeconds(0.1);
  }
  co_await ink::NextFrame();
}
