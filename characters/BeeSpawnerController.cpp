/*
 * Releases a hive's bees from a coroutine, so Spawn returns while most of the work is still ahead.
 * Awake gathers the assembly points that IE_Spawn later deals out, and each bee gets its dog from
 * swarm::DogForBee before BeeMovement::Init sends it off. StopSpawn ends the coroutine at the wait
 * it has reached.
 */
#include "characters/BeeSpawnerController.h"

#include "characters/BeeMovement.h"
#include "characters/Player.h"
#include "characters/SwarmMath.h"
#include "engine/core/reflect.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/LevelContext.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"

INK_REGISTER(BeeSpawnerController)

void BeeSpawnerController::Reflect(ink::TypeBuilder<BeeSpawnerController>& t) {
  t.Field("lvController", &BeeSpawnerController::lvController)
      .CopiedField("bee", &BeeSpawnerController::bee)
      .Field("groupMoveTo", &BeeSpawnerController::groupMoveTo)
      .Field("spawnPoint", &BeeSpawnerController::spawnPoint)
      .Field("mask", &BeeSpawnerController::mask)
      .Field("Box", &BeeSpawnerController::Box);
}

void BeeSpawnerController::Awake() {
  randomMoveToPos.clear();
  if (ink::GameObject* group = groupMoveTo.get())
    for (int i = 0; i < group->transform.childCount(); ++i)
      randomMoveToPos.push_back(group->transform.GetChild(i)->gameObject());
}

void BeeSpawnerController::Spawn(int count, const std::vector<Player*>& players) {
  // The release lasts many frames, so the raw pointers become Refs that are resolved anew for each
  // bee.
  std::vector<ink::Ref<Player>> refs(players.begin(), players.end());
  StartCoroutine(IE_Spawn(count, std::move(refs)));
}

void BeeSpawnerController::StopSpawn() { StopAllCoroutines(); }

ink::GameObject* BeeSpawnerController::SpawnOrigin() const {
  ink::GameObject* p = spawnPoint.get();
  return p ? p : gameObject();
}

ink::GameObject* BeeSpawnerController::AssemblyPoint(int i) const {
  // Fewer assembly points than bees: later bees reuse them in turn.
  if (randomMoveToPos.empty()) return SpawnOrigin();
  // With 3 points, bee 4 takes point 4 % 3 = 1. A point that no longer exists is replaced by the
  // hive itself.
  ink::GameObject* g = randomMoveToPos[static_cast<size_t>(i) % randomMoveToPos.size()].get();
  return g ? g : gameObject();
}

ink::Routine BeeSpawnerController::IE_Spawn(int count, std::vector<ink::Ref<Player>> players) {
  // This comes before the check below, so a hive that stays shut has its collider off too.
  if (auto* box = Box.get()) box->SetEnabled(false);
  const int dogCount = static_cast<int>(players.size());
  if (dogCount == 0 || !bee) {
    ink::Log::Warning("hive \"" + gameObject()->name + "\" has no dog to attack or no bee template; it stays shut");
    co_return;
  }
  // DogForBee advances this index, so it must live outside the loop. With 7 bees and 3 dogs the
  // share is 2: bees 0-1 get dog 0, bees 2-3 dog 1, bees 4-6 dog 2.
  int dog = 0;
  for (int i = 0; i < count; ++i) {
    ink::GameObject* b = ink::Instantiate(bee.get());
    BeeMovement* move = b->GetComponent<BeeMovement>();
    if (PlaySession* gm = PlaySession::Instance.get()) gm->AddBee(b);
    b->transform.SetParent(&transform());
    b->transform.SetPosition(SpawnOrigin()->transform.position());
    b->transform.SetLocalScale({1, 1, 1});
    Player* target = players[static_cast<size_t>(swarm::DogForBee(i, count, dogCount, dog))].get();
    if (move && target) move->Init(AssemblyPoint(i), lvController.get(), target->gameObject());
    co_await ink::WaitForSeconds(kReleaseInterval);
  }
  // The last bee's interval has already passed here, so the mask goes off about 0.3 s after that
  // bee came out.
  if (auto* m = mask.get()) m->SetEnabled(false);
  co_await ink::WaitForSeconds(0.5);
}
