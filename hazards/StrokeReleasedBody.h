// A body the level lets go once the stroke is complete: its rigid body turns dynamic and
// falls. Boxes and spikes are both one; a box is also held still while the player draws.
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"

class StrokeReleasedBody : public ink::Component {
 public:
  ink::Ref<LevelContext> lvController;

  void Awake() override;

 protected:
  explicit StrokeReleasedBody(bool heldWhileDrawing) : heldWhileDrawing_(heldWhileDrawing) {}

  // The fields every kind registers under the same names.
  template <class T>
  static void ReflectFields(ink::TypeBuilder<T>& t) {
    t.Field("lvController", static_cast<ink::Ref<LevelContext> T::*>(&StrokeReleasedBody::lvController));
  }

 private:
  bool heldWhileDrawing_;
  Connection strokeDone_;
};
