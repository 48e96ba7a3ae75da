// What a level's subsystems (the pen, the dogs, the hives, the hazards) may ask of and
// tell the game flow while a level plays. GameManager, above them, is the one
// implementation; it becomes Instance when it claims the game scene, so nothing below
// the flow includes it.
#pragma once

#include "vocabulary/GameStage.h"
#include "vocabulary/LossCause.h"
#include "engine/core/object.h"

class PlaySession : public ink::Component {
 public:
  static ink::Ref<PlaySession> Instance;

  GameStage gameStage = GameStage::idle;
  bool CanDraw = false;

  // The pen made the level's stroke object; its ink so far is `length` world units.
  virtual void AddDrawObject(ink::GameObject* obj) = 0;
  virtual void SetProcessDrawing(float length) = 0;
  virtual ink::GameObject* GetDrawObject() const = 0;
  // A hive released `bee` (with its BeeMovement); a bee hit something and goes.
  virtual void AddBee(ink::GameObject* bee) = 0;
  virtual void RemoveBee(ink::GameObject* bee) = 0;
  // A dog is hit: the level is lost.
  virtual void Lose() = 0;

  // What hit a dog first in this level; later hits do not change it.
  void ReportLoss(LossCause cause) {
    if (lossReported) return;
    lossCause = cause;
    lossReported = true;
  }
  LossCause lossCause = LossCause::Bees;
  bool lossReported = false;
};
