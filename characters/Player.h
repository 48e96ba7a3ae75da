// The dog the player protects: dressed in the chosen skin, released to fall when the
// stroke is complete, showing its face, deciding from the tag of whatever touches it
// whether the level is lost, and offering the bees their aiming points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"
#include "engine/core/routine.h"

namespace ink {
class Animator;
}

enum class FaceStatus : std::int32_t { idle = 0, worried = 1, hit = 2 };

class Player : public ink::Component {
  INK_COMPONENT(Player)

 public:
  ink::Ref<LevelContext> lvController;
  std::vector<ink::Ref<ink::GameObject>> randomTarget;  // aiming points for the bees
  std::vector<ink::Ref<ink::GameObject>> skins;         // skin templates 0..4
  bool isLose = false;
  ink::Ref<ink::Animator> animator;
  FaceStatus status = FaceStatus::idle;
  const std::string ANIM_IDLE = "idle";
  const std::string ANIM_CRY_1 = "cry_1";
  const std::string ANIM_CRY_2 = "cry_2";

  // World position of one aiming point picked at random (the dog's own without any).
  ink::Vec2 RandomTarget() const;
  ink::Vec2 FirstTarget() const;
  // A blast nobody shielded: the worried face, which explodes the dog.
  void GetHit();
  // Shows the current face (and, for the hurt faces, starts what follows from them).
  void SetAnimation();

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;

 private:
  ink::Routine IE_LoseLater();
  Connection strokeDone_;
  // The dog is two coincident circles (its body, tagged "doge", and its hitbox, tagged
  // "player"): one touch reports a pair for each, and counts once.
  ink::ObjectId lastToucher_ = 0;
  std::int64_t lastTouchFrame_ = -1;
};
