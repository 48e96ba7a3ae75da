// Platforms that shuttle along one world axis once the stroke is complete: out to
// `endValue`, back to where they woke, again while `loop` is set. MoveX and MoveY are
// the two axes.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/math.h"
#include "vocabulary/LevelContext.h"


class Shuttle : public ink::Component {
 public:
  ink::Ref<LevelContext> lvController;
  float endValue = 0;   // far end of the trip on the axis, world units
  float time = 1;       // seconds per leg
  bool loop = true;
  float startPoint = 0;  // near end: own coordinate when it wakes

  void Awake() override;
  // One out-and-back trip, then the next while `loop` is set.
  void Loop();
  // The world point of the far end of the trip and of the near end it returns to.
  ink::Vec2 FarEnd() const;
  ink::Vec2 NearEnd() const;

 protected:
  enum class Axis { X, Y };
  explicit Shuttle(Axis axis) : axis_(axis) {}
  template <class T>
  static void ReflectShuttle(ink::TypeBuilder<T>& t) {
    t.Field("lvController", static_cast<ink::Ref<LevelContext> T::*>(&Shuttle::lvController))
        .Field("endValue", static_cast<float T::*>(&Shuttle::endValue))
        .Field("time", static_cast<float T::*>(&Shuttle::time))
        .Field("loop", static_cast<bool T::*>(&Shuttle::loop));
  }

 private:
  float Coordinate() const;
  void MoveTo(float value, std::function<void(Shuttle&)> then);
  Axis axis_;
  Connection strokeDone_;
};

class MoveX : public Shuttle {
  INK_COMPONENT(MoveX)
 public:
  MoveX() : Shuttle(Axis::X) {}
};

class MoveY : public Shuttle {
  INK_COMPONENT(MoveY)
 public:
  MoveY() : Shuttle(Axis::Y) {}
};
