// A spider on a thread: it drops when the stroke is complete and climbs back up,
// hauling up the first drawn body or dog it catches.
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"

namespace ink {
class LineRenderer;
class Rigidbody2D;
}  // namespace ink

class SpiderController : public ink::Component {
  INK_COMPONENT(SpiderController)

 public:
  static constexpr float kDrop = 5.0f;          // world units it drops
  static constexpr float kDropTime = 1.2f;      // seconds down
  static constexpr float kClimbTime = 1.0f;     // seconds back up after a miss
  static constexpr float kRetreatTime = 1.5f;   // seconds back up after touching something

  ink::Ref<LevelContext> lvController;
  ink::Ref<ink::LineRenderer> lineRenderer;  // the thread
  ink::Ref<ink::GameObject> startPoint;      // where the thread is anchored
  float oldPosY = 0;
  ink::Ref<ink::Rigidbody2D> rig;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(ink::Collider2D& other) override;
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;

 private:
  void Drop();
  void SetBodyType(bool isStatic);
  // Holds a drawn body or dog still; the first one caught rides up with the spider.
  void Catch(ink::GameObject* caught, ink::Rigidbody2D* body);
  Connection strokeDone_;
};
