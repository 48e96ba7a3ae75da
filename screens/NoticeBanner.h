// A line over every screen for a few seconds, telling the player what the game could not
// do for them: progress that no longer reaches the disk (asked of the store every frame,
// said once a session; the store keeps the values and saves them once writing works
// again), or a level that the frame watchdog stopped.
#pragma once

#include <string>

#include "engine/core/component_type.h"

namespace ink {
class Text;
}

class NoticeBanner : public ink::Component {
  INK_COMPONENT(NoticeBanner)

 public:
  static constexpr float kShowSeconds = 4;
  static ink::Ref<NoticeBanner> Instance;

  ink::Ref<ink::GameObject> banner;  // shown while the notice is up
  ink::Ref<ink::Text> label;

  // "Progress can't be saved: " and why.
  static std::string SaveProblem(const std::string& problem);
  void Show(const std::string& text);

  void Awake() override;
  void Update() override;

 private:
  bool toldSaveProblem_ = false;
  float left_ = 0;  // seconds the banner stays up
};
