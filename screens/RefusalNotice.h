// Answers every refused tap the same way: the control shakes and a short line appears
// beside it, holds a moment and fades. It hears the refusals of every floor on the bus.
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/Signal.h"

namespace ink {
class Image;
class Text;
}  // namespace ink
struct Refusal;

class RefusalNotice : public ink::Component {
  INK_COMPONENT(RefusalNotice)

 public:
  static constexpr float kHoldSeconds = 1.4f;
  static constexpr float kFadeSeconds = 0.4f;

  ink::Ref<ink::Image> box;  // a centred child of the canvas, hidden between refusals
  ink::Ref<ink::Text> label;

  void Show(const Refusal& refusal);

  void Awake() override;

 private:
  // Beside the control: below it near the top of the screen, above it elsewhere; never
  // past either side, and never over the words of the control's panel.
  void PlaceBeside(const ink::GameObject* control);

  Connection refused_;
};
