#include "flow/InkBarMarks.h"

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"

INK_REGISTER(InkBarMarks)
void InkBarMarks::Reflect(ink::TypeBuilder<InkBarMarks>& t) { t.Field("ticks", &InkBarMarks::ticks); }

void InkBarMarks::Place(const std::vector<float>& starInk, float barInk) {
  const auto* bar = GetComponent<ink::RectTransform>();
  if (!bar) return;
  const float width = bar->rectSize().x;
  for (size_t i = 0; i < ticks.size(); ++i) {
    ink::GameObject* tick = ticks[i].get();
    auto* rect = tick ? tick->GetComponent<ink::RectTransform>() : nullptr;
    if (!rect) continue;
    // The fill's right end as it stands when that much ink is drawn.
    const float along = i < starInk.size() && barInk > 0 ? 1.0f - starInk[i] / barInk : -1.0f;
    const bool onBar = along > 0 && along < 1;
    tick->SetActive(onBar);
    if (!onBar) continue;
    // Ticks hang from the bar's left end.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetAnchoredPosition({along * width, 0});
  }
}
