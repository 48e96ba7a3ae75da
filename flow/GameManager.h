// Runs one level at a time: loads it, drives the gameplay screen (ink bar, stars,
// countdown), declares win and loss, stores the results and hands over to the result
// screen. Also keeps the registry of live bees.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/LevelSource.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/Signal.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Image;
class Text;
class Sprite;
}  // namespace ink
class LevelController;
class BeeMovement;
class InkBarMarks;

class GameManager : public PlaySession {
  INK_COMPONENT(GameManager)

 public:
  static ink::Ref<GameManager> Instance;

  Signal<> OnDrawCompleted;
  bool CanBackGame = true;
  float lineLength = 0;
  // Set by the screens: a level is in play (the countdown runs and a result opens the
  // result screen); a replay is under way (win and loss are ignored until its stroke).
  bool levelInPlay = false;
  bool replayUnderWay = false;

  // ----- scene references -----
  ink::Ref<ink::GameObject> rootLevel;
  ink::Ref<ink::Text> countdownTxt;
  ink::Ref<ink::Text> levelCountTxt;
  ink::Ref<ink::GameObject> nextButton;
  ink::Ref<ink::GameObject> skipLevelButton;
  float lineLengthLimitDrawing = 15;  // world units
  ink::Ref<ink::Image> tickImg;
  std::shared_ptr<ink::Sprite> tickWinSpr;
  std::shared_ptr<ink::Sprite> tickLoseSpr;
  ink::Ref<ink::GameObject> hintButton;
  ink::Ref<ink::GameObject> beeHitFX;
  ink::Ref<ink::Text> coinTxt;
  std::vector<ink::Ref<ink::GameObject>> starLst;
  ink::Ref<ink::Image> processDrawImg;
  ink::Ref<InkBarMarks> inkBarMarks;

  // ----- operations -----
  // Plays campaign level `index`.
  void Play(int index, bool sendEvent);
  // Plays a level of its own: the template file `file`, or `text` as if read from it
  // when given (a level being edited plays unsaved).
  void PlayFile(const std::string& file, const std::string& text = "");
  // The level in play, or the last one played.
  const LevelSource& CurrentSource() const { return source_; }
  // The template text a file's level was started from in place of the file (a level
  // being edited); empty when it was read from the file. A replay plays it again.
  const std::string& CurrentText() const { return sourceText_; }
  void DestroyOldLevel();
  void Lose() override;
  void AddDrawObject(ink::GameObject* obj) override;
  void SetProcessDrawing(float length) override;
  float GetLineLength();
  void AddBee(ink::GameObject* bee) override;
  void RemoveBee(ink::GameObject* bee) override;
  void RemoveAllBee();
  void ShowHint();
  void StopBeeSound();
  int GetCurrentLevelIndex() const { return currentLevelIndex_; }
  ink::GameObject* GetDrawObject() const override { return drawObj_.get(); }
  ink::GameObject* ParentOfDrawingObj() const { return currentLevel_.get(); }
  int GetPlayTime() const { return static_cast<int>(levelPlayTime_); }
  // Stars for the ink used (Fill); adds the coins they earn (5, 3, 1) to the store.
  int GetStar();
  // 3 from a fill of 0.67, 2 from 0.33, else 1.
  static int StarsForFill(float fill);
  // What a win of `stars` pays: 5, 3 or 1 coins.
  static int CoinsForStars(int stars) { return stars >= 3 ? 5 : stars == 2 ? 3 : 1; }
  // What the ink used leaves of the level's ink limit, 0 to 1: the stars' measure. The
  // bar shows the ink left before the stroke is stopped, which may come sooner.
  float Fill() const { return starFill_; }
  void UpdateStar();
  void DelayCallback(std::function<void()> callback, float seconds);

  // The level being played (null between levels) and its controller.
  ink::GameObject* CurrentLevel() const { return currentLevel_.get(); }
  LevelController* CurrentLevelController() const;
  float TimeCountDown() const { return timeCountDown_; }
  bool IsDrawnCompleted() const { return isDrawnCompleted_; }
  size_t BeeCount() const { return beeSpawn_.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Begin(const LevelSource& source, const std::string& text, const std::string& label);
  void OnDrawComplete();
  void Win();
  // Stores the win of level `index` as one step; answers its stars.
  int StoreWin(int index);
  // Tells the screens, through the bus, that the level ended with `stars` (0: lost).
  void ShowResult(int stars);
  void ShowTick(const std::shared_ptr<ink::Sprite>& sprite);
  void SetCountdownVisible(bool visible);
  // The ink at which `level`'s stroke is stopped: its pen's budget or the scene's cut,
  // whichever comes first.
  float StrokeStopInk(const LevelController& level) const;
  ink::Routine IE_RemoveBee(ink::Ref<ink::GameObject> bee);
  ink::Routine IE_Delay(std::function<void()> callback, float seconds);

  ink::Ref<ink::GameObject> currentLevel_;
  LevelSource source_;
  std::string sourceText_;
  int currentLevelIndex_ = 0;
  ink::Ref<ink::GameObject> drawObj_;
  bool isDrawnCompleted_ = false;
  float timeCountDown_ = 0;
  float levelPlayTime_ = 0;
  std::map<ink::ObjectId, std::pair<ink::Ref<ink::GameObject>, ink::Ref<BeeMovement>>> beeSpawn_;
  float amountArr_[3] = {0.67f, 0.33f, 0.0f};
  int indexAmount_ = 0;
  float inkLimit_ = 10;
  float starFill_ = 1;
  float barInk_ = 10;  // the ink that stops the stroke, which empties the bar
  Connection drawCompleteHandler_;
  Connection startDrawListener_;
};
