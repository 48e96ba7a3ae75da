// A hive: when the stroke is complete it releases its bees one every 0.3 s, shares them
// out between the level's dogs and sends each to its own assembly point first.
#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"
#include "engine/core/routine.h"

namespace ink {
class SpriteMask;
class CapsuleCollider2D;
}  // namespace ink
class Player;

class BeeSpawnerController : public ink::Component {
  INK_COMPONENT(BeeSpawnerController)

 public:
  static constexpr float kReleaseInterval = 0.3f;  // seconds between two bees

  ink::Ref<LevelContext> lvController;
  ink::Ref<ink::GameObject> bee;          // bee template
  ink::Ref<ink::GameObject> groupMoveTo;  // its children are the assembly points
  ink::Ref<ink::GameObject> spawnPoint;
  ink::Ref<ink::SpriteMask> mask;         // off once the hive is empty
  ink::Ref<ink::CapsuleCollider2D> Box;   // off once the hive starts releasing
  std::vector<ink::Ref<ink::GameObject>> randomMoveToPos;

  // Starts the release of `count` bees among `players` and returns.
  void Spawn(int count, const std::vector<Player*>& players);
  // Ends the release; bees already out are not affected.
  void StopSpawn();

  void Awake() override;

 private:
  ink::Routine IE_Spawn(int count, std::vector<ink::Ref<Player>> players);
  ink::GameObject* AssemblyPoint(int i) const;
  // Where bees come out: the spawn point, or the hive itself when it has none.
  ink::GameObject* SpawnOrigin() const;
};
