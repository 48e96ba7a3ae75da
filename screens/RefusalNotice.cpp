#include "screens/RefusalNotice.h"

#include <algorithm>
#include <any>

#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "vocabulary/EventDispatcher.h"
#include "vocabulary/Refusal.h"

INK_REGISTER(RefusalNotice)
void RefusalNotice::Reflect(ink::TypeBuilder<RefusalNotice>& t) {
  t.Field("box", &RefusalNotice::box).Field("label", &RefusalNotice::label);
}

namespace {
constexpr float kBoxAlpha = 0.94f;
constexpr float kGap = 0.2f;  // between the control's edge and the box
constexpr float kMargin = 0.1f;
// The box fits its line: about this wide a letter at the label's size, and a rim.
constexpr float kLetterWidth = 0.55f;
constexpr float kRim = 0.7f;
}  // namespace

void RefusalNotice::Awake() {
  if (auto* b = box.get()) b->gameObject()->SetActive(false);
  ink::Ref<RefusalNotice> self(this);
  refused_ = EventDispatcher::Instance()->Subscribe(EventID::ActionRefused, [self](const std::any& param) {
    auto* notice = self.get();
    if (const auto* refusal = std::any_cast<Refusal>(&param); notice && refusal) notice->Show(*refusal);
  });
}

void RefusalNotice::Show(const Refusal& refusal) {
  ink::GameObject* control = refusal.control.get();
  if (control) ink::DOShakeInPlace(*control, 0.35f, 0.12f, 18, 20);
  auto* b = box.get();
  auto* l = label.get();
  if (!b || !l) return;
  l->text = refusal.message;
  if (auto* rect = b->GetComponent<ink::RectTransform>())
    rect->SetSize({std::min(7.0f, kRim + kLetterWidth * l->fontSize * static_cast<float>(refusal.message.size())),
                   rect->size().y});
  b->gameObject()->SetActive(true);
  PlaceBeside(control);
  ink::Ref<ink::GameObject> shown(b->gameObject());
  for (ink::Graphic* g : {static_cast<ink::Graphic*>(b), static_cast<ink::Graphic*>(l)}) {
    ink::DOKill(g);
    g->color.a = g == b ? kBoxAlpha : 1.0f;
    ink::DOFade(*g, 0, kFadeSeconds).SetDelay(kHoldSeconds);
  }
  ink::DOKill(b->gameObject());
  // The box's own timer (the same length as the fades) hides it.
  ink::DOScale(b->gameObject()->transform, 1.0f, kHoldSeconds + kFadeSeconds).OnComplete([shown] {
    if (auto* g = shown.get()) g->SetActive(false);
  });
}

void RefusalNotice::PlaceBeside(const ink::GameObject* control) {
  auto* b = box.get();
  auto* rect = b ? b->GetComponent<ink::RectTransform>() : nullptr;
  if (!rect) return;
  const ink::Transform* parent = b->gameObject()->transform.parent();
  const ink::Vec2 origin = parent ? parent->position().xy() : ink::Vec2{0, 0};
  if (!control) return rect->SetAnchoredPosition({0, -2});
  const ink::Vec2 at = control->transform.position().xy() - origin;
  const auto* controlRect = control->GetComponent<ink::RectTransform>();
  const ink::Vec2 controlSize = controlRect ? controlRect->rectSize() : ink::Vec2{1, 1};
  const ink::Vec2 size = rect->rectSize();
  const auto* screenRect = parent ? parent->gameObject()->GetComponent<ink::RectTransform>() : nullptr;
  const ink::Vec2 screen = screenRect ? screenRect->rectSize() : ink::Vec2{7.2f, 12.8f};
  const float halfWidth = screen.x / 2, halfHeight = screen.y / 2;
  // Below the controls of the screen's top part (the HUD is there), above the others.
  const float above = at.y + (controlSize.y + size.y) / 2 + kGap;
  const float below = at.y - (controlSize.y + size.y) / 2 - kGap;
  const bool high = at.y > halfHeight / 3 || above + size.y / 2 > halfHeight - kMargin;
  const float y = high ? below : above;
  const float reach = std::max(0.0f, halfWidth - size.x / 2 - kMargin);
  rect->SetAnchoredPosition({std::clamp(at.x, -reach, reach), y});
}
