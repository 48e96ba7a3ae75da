// Tells the player, once a session, that progress no longer reaches the disk (a full
// disk): a banner over every screen for a few seconds. The store keeps the session's
// values and saves them once writing works again, so nothing more is asked of the player.
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace ink {
class Text;
}

class SaveProblemNotice : public ink::Component {
  INK_COMPONENT(SaveProblemNotice)

 public:
  static constexpr float kShowSeconds = 4;

  ink::Ref<ink::GameObject> banner;  // shown while the notice is up
  ink::Ref<ink::Text> label;

  // "Progress can't be saved: " and why.
  static std::string Message(const std::string& problem);

  void Update() override;

 private:
  bool mTold = false;
  float mLeft = 0;  // seconds the banner stays up
};
