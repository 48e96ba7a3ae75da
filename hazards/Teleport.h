// A teleport: whatever enters it jumps to the exit by (exit - entrance), keeping its
// offset and rotation, and leaves at the scene's top level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component_type.h"

class Teleport : public ink::Component {
  INK_COMPONENT(Teleport)

 public:
  ink::Ref<ink::GameObject> endPos;   // exit marker
  ink::Ref<ink::GameObject> carrier;  // carries what enters

  void OnTriggerEnter2D(ink::Collider2D& other) override;
  // What it sent to the top level left the level's hierarchy: it goes with the level.
  void OnDestroy() override;

 private:
  std::vector<ink::Ref<ink::GameObject>> sent_;
  ink::ObjectId lastSent_ = 0;
  std::int64_t lastSentFrame_ = -1;
};
