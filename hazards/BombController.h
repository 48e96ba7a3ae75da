// A bomb: still until the stroke is complete, then it falls and counts 5.1 s down,
// explodes for 0.2 s and hurts every dog unless a drawn body lies between it and one of
// them. A drawn body touching it mid-blast defuses it; an enemy touching it at any time
// sets off the level's big explosion.
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/Explosive.h"
#include "vocabulary/LevelContext.h"

namespace ink {
class Text;
class SpriteRenderer;
class Rigidbody2D;
}  // namespace ink

class BombController : public ink::Component, public Explosive {
  INK_COMPONENT(BombController)

 public:
  static constexpr float kFuse = 5.1f;        // seconds from the stroke's end to the blast
  static constexpr float kBlastTime = 0.2f;   // seconds of the blast animation
  static constexpr float kBlastScale = 1.2f;

  ink::Ref<LevelContext> lvController;
  ink::Ref<ink::Text> text;                 // seconds left
  ink::Ref<ink::SpriteRenderer> renderSpr;  // the bomb's picture
  ink::Ref<ink::GameObject> bombExplosion;  // effect template
  float timeLeft = 0;
  bool isCountdown = false;
  ink::Ref<ink::Rigidbody2D> rig;
  bool isExploding = false;

  // In the middle of its blast: the only time a bomb hurts.
  bool IsExploding() const override { return isExploding; }
  void StartBomb();

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;

 private:
  void Explode();
  void BlastCheck();
  void ShowLabel(bool visible);
  Connection strokeDone_;
};
