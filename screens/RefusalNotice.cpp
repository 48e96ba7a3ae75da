#include "screens/RefusalNotice.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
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

bool Overlap(const ink::Bounds2& a, const ink::Bounds2& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The words shown beside `control` on its panel (the labels of its parent's other
// children, `notice` aside), relative to `origin`.
std::vector<ink::Bounds2> WordsAround(const ink::GameObject& control, const ink::GameObject* notice, ink::Vec2 origin) {
  std::vector<ink::Bounds2> out;
  const ink::GameObject* panel = control.parentObject();
  if (!panel) return out;
  for (const ink::Text* t : panel->GetComponentsInChildren<ink::Text>()) {
    const ink::GameObject* at = t->gameObject();
    if (t->text.empty() || !t->isVisible() || at->IsWithin(&control) || at->IsWithin(notice)) continue;
    ink::Bounds2 b = t->WorldBounds();
    if (b.empty) continue;
    b.min = b.min - origin;
    b.max = b.max - origin;
    out.push_back(b);
  }
  return out;
}

// The centre height nearest `y`, going `up` or down, where a box of `size` at `x`
// covers none of `words` and stays within `limit` of the middle; NaN when there is none.
float ClearOf(const std::vector<ink::Bounds2>& words, float x, float y, ink::Vec2 size, bool up, float limit) {
  for (size_t step = 0; step <= words.size(); ++step) {
    if (y + size.y / 2 > limit || y - size.y / 2 < -limit) break;
    ink::Bounds2 box;
    box.Encapsulate({x - size.x / 2, y - size.y / 2});
    box.Encapsulate({x + size.x / 2, y + size.y / 2});
    const auto hit = std::find_if(words.begin(), words.end(), [&](const ink::Bounds2& w) { return Overlap(box, w); });
    if (hit == words.end()) return y;
    y = up ? hit->max.y + kGap / 2 + size.y / 2 : hit->min.y - kGap / 2 - size.y / 2;
  }
  return std::numeric_limits<float>::quiet_NaN();
}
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
  if (control && refusal.shake) ink::DOShakeInPlace(*control, 0.35f, 0.12f, 18, 20);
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
  const float reach = std::max(0.0f, halfWidth - size.x / 2 - kMargin);
  const float x = std::clamp(at.x, -reach, reach);
  // The box never hides the panel's words: it moves on past them, on whichever side
  // that takes it the least far.
  const std::vector<ink::Bounds2> words = WordsAround(*control, b->gameObject(), origin);
  const float limit = halfHeight - kMargin;
  const float first = high ? below : above, second = high ? above : below;
  const float firstClear = ClearOf(words, x, first, size, !high, limit);
  const float secondClear = ClearOf(words, x, second, size, high, limit);
  float y = first;
  if (!std::isnan(firstClear)) y = firstClear;
  if (!std::isnan(secondClear) && (std::isnan(firstClear) || std::abs(secondClear - second) < std::abs(firstClear - first)))
    y = secondClear;
  rect->SetAnchoredPosition({x, y});
}
