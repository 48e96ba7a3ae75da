// The controller every level template carries on its root: the level's own settings,
// the wiring from its drawing controller to the game flow, the screen-edge borders,
// the hives, the hint drawing and the explosions that end a level in a loss.
#pragma once

#include <vector>

#include "vocabulary/LevelContext.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"

class BeeSpawnerController;
class DrawingManager;
class Player;

class LevelController : public LevelContext {
  INK_COMPONENT(LevelController)

 public:
  int countOfBeePerBeehive = 8;
  bool isPlayerFreezeAfterDraw = true;
  float inkLimit = 10;  // world units of ink that empty the ink bar
  std::vector<ink::Ref<BeeSpawnerController>> beeSpawnLst;
  ink::Ref<ink::GameObject> ExplosionFX;  // template
  ink::Ref<ink::GameObject> borderLeft;   // template
  ink::Ref<ink::GameObject> borderRight;  // template
  ink::Ref<ink::GameObject> hint;
  std::vector<ink::Ref<Player>> player;
  ink::Ref<DrawingManager> draw;

  void StopDraw();
  // Ends the hives' release routines; bees already out keep flying.
  void StopSpawnBee();
  void ShowHint();
  void HideHint();
  void HitFX(ink::GameObject* hitObj) override;
  void DesTroyAll() override;
  std::vector<ink::GameObject*> Dogs() const override;
  SideLimits DrawableSpan() const override;
  // Fraction of the level's ink used so far.
  float lengthProcess() const;
  std::vector<Player*> GetAllPlayer() const;
  // What the drawing controller calls once the stroke has become a body: starts the
  // hives, switches drawing off, releases the dogs and runs OnDrawComplete.
  void OnStrokeComplete();

  void Awake() override;

 private:
  void PlaceBorders();
  ink::Ref<ink::GameObject> borderCopies_[2];  // the placed borders, either side
  ink::GameObject* CopyEffect(ink::Vec3 worldPosition, float scale);
  ink::Routine IE_FadeFX(ink::Ref<ink::GameObject> hitObj);
  ink::Routine IE_BigExplosion();
};
