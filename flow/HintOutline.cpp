/*
 * Lays a second, darker line behind a hint's own line, built as a child object from the line's
 * points, width, space and sorting layer.
 */
#include "flow/HintOutline.h"

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"

namespace {
constexpr const char* kOutlineName = "HintOutline";
constexpr ink::Color kBand{0.14f, 0.2f, 0.32f, 0.8f};
constexpr ink::Color kCore{1, 1, 1, 0.95f};
constexpr float kBandExtra = 0.1f;  // world units wider than the line
}  // namespace

void OutlineHint(ink::GameObject& hint) {
  auto* line = hint.GetComponent<ink::LineRenderer>();
  // The child's name marks a hint already outlined, so a second call changes nothing.
  if (!line || hint.transform.Find(kOutlineName)) return;
  line->startColor = line->endColor = kCore;
  ink::GameObject* outline = ink::Engine::Current().CreateObject(kOutlineName);
  outline->transform.SetParent(&hint.transform, false);
  auto* band = outline->AddComponent<ink::LineRenderer>();
  band->useWorldSpace = line->useWorldSpace;
  band->SetPositions(line->positions());
  // Half of the extra shows on either side: 0.1 wider leaves a rim of 0.05.
  band->startWidth = line->startWidth + kBandExtra;
  band->endWidth = line->endWidth + kBandExtra;
  band->startColor = band->endColor = kBand;
  band->sortingLayerName = line->sortingLayerName;
  band->sortingOrder = line->sortingOrder - 1;
}
