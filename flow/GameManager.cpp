/*
 * Runs one level from its start to its result. Play and PlayFile both lead to Begin, which resets
 * the state of the try, replaces the old level with a fresh copy of its template and connects to
 * the end of its drawing. The ink used drives the bar and the stars; once the drawing is complete,
 * Update counts down, and running out of time is a win unless Lose came first. Win and Lose both
 * move gameStage out of playing, so the first of them settles the try, and both report through
 * LevelEnded.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "audio/SoundController.h"
#include "characters/AimRandom.h"
#include "characters/BeeMovement.h"
#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/Coins.h"
#include "vocabulary/Data.h"
#include "vocabulary/EventDispatcher.h"
#include "drawing/DrawingManager.h"
#include "flow/InkBarMarks.h"
#include "flow/LevelController.h"
#include "flow/LevelTemplate.h"
#include "vocabulary/MyLevels.h"
#include "vocabulary/Refusal.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "vocabulary/ShowCoins.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(GameManager)
void GameManager::Reflect(ink::TypeBuilder<GameManager>& t) {
  // The strings are separate from the member names: "coundownTxt" binds countdownTxt and
  // "lineLenghtLimitDrawing" binds lineLengthLimitDrawing. Renaming a member leaves its string
  // alone, and data that uses the string keeps matching.
  t.Field("rootLevel", &GameManager::rootLevel)
      .Field("coundownTxt", &GameManager::countdownTxt)
      .Field("levelCountTxt", &GameManager::levelCountTxt)
      .Field("nextButton", &GameManager::nextButton)
      .Field("skipLevelButton", &GameManager::skipLevelButton)
      .Field("lineLenghtLimitDrawing", &GameManager::lineLengthLimitDrawing)
      .Field("tickImg", &GameManager::tickImg)
      .Field("tickWinSpr", &GameManager::tickWinSpr)
      .Field("tickLoseSpr", &GameManager::tickLoseSpr)
      .Field("hintButton", &GameManager::hintButton)
      .CopiedField("beeHitFX", &GameManager::beeHitFX)
      .Field("coinTxt", &GameManager::coinTxt)
      .Field("starLst", &GameManager::starLst)
      .Field("processDrawImg", &GameManager::processDrawImg)
      .Field("inkBarMarks", &GameManager::inkBarMarks)
      .Method("ShowHint", &GameManager::ShowHint);
}

ink::Ref<GameManager> GameManager::Instance;

namespace {
void SetText(const ink::Ref<ink::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}
}  // namespace

void GameManager::Awake() {
  // The play session is shared only by the manager whose claim succeeds, so the two instances are
  // not set from different managers here.
  if (ClaimInstance(Instance, this)) ShareInstance(PlaySession::Instance, this);
  // Templates read "type" as the component's name, so the bar's fill mode is set here.
  if (auto* bar = processDrawImg.get()) bar->type = ink::ImageType::Filled;
  // Every game manager listens, the instance or not.
  ink::Ref<GameManager> self(this);
  // The listener holds a Ref, not `this`, so an event posted after this manager is gone finds null
  // and does nothing.
  startDrawListener_ = EventDispatcher::Instance()->Subscribe(EventID::StartDraw, [self](const std::any&) {
    if (auto* gm = self.get())
      if (auto* lc = gm->CurrentLevelController()) lc->HideHint();
  });
}

void GameManager::Start() { gameStage = GameStage::idle; }

LevelController* GameManager::CurrentLevelController() const {
  auto* level = currentLevel_.get();
  return level ? level->GetComponent<LevelController>() : nullptr;
}

void GameManager::Play(int index, bool) {
  // Indexes count from 0 and labels from 1, so index 0 is shown as "LEVEL 1". The analytics bound
  // includes index 200 and matches the one in Win.
  if (index <= 200)
    if (auto* fb = FirebaseManager::Instance.get()) fb->FirebaseStartLevelEvent(index);
  ink::Prefs::SetInt(Data::CURRENT_LEVEL, index);
  Begin(LevelSource::Campaign(index), "", "LEVEL " + std::to_string(index + 1));
}

void GameManager::PlayFile(const std::string& file, const std::string& text) {
  // A level of one's own is no campaign progress: no current level, no analytics.
  Begin(LevelSource::File(file), text, MyLevels::Title(file));
}

// The state is reset before the level is loaded. If loading fails, currentLevel_ stays null and
// isDrawnCompleted_ stays false, so Update does not count down to a win with no level there.
void GameManager::Begin(const LevelSource& source, const std::string& text, const std::string& label) {
  levelInPlay = true;
  CanDraw = true;
  beeSpawn_.clear();

  // Counts the star thresholds already passed, and so the star-loss sounds played in this try;
  // UpdateStar uses it as an index into amountArr_.
  indexAmount_ = 0;
  starFill_ = 1;
  lossReported = false;
  lossCause = LossCause::Bees;
  if (auto* bar = processDrawImg.get()) bar->SetFillAmount(1.0f);
  SoundController::PlayBackgroundSound(&SoundController::BGGamePlayMusic, true);
  // The first campaign level shows its hint by itself.
  SetActiveIfPresent(hintButton, source.IsFile() || source.index > 0);
  ShowCoins(coinTxt);
  for (auto& star : starLst) SetActiveIfPresent(star, true);

  CanBackGame = true;
  if (auto* tick = tickImg.get()) tick->gameObject()->SetActive(false);
  source_ = source;
  sourceText_ = text;
  currentLevelIndex_ = source.index;
  levelPlayTime_ = 0;
  SetText(levelCountTxt, label);

  // Must come before the new level is instantiated: it destroys every child of rootLevel, and the
  // new level becomes one of them.
  DestroyOldLevel();
  isDrawnCompleted_ = false;
  SetCountdownVisible(false);
  drawObj_.reset();
  gameStage = GameStage::playing;

  // A level plays out from itself alone: the same draws and the same physics steps,
  // whatever the session did before.
  SeedAimRandom(source.index);
  ink::Engine::Current().RestartFixedSteps();

  // The name serves the messages and, when the text is given, the template loader as well; a
  // non-empty text is loaded in place of the source.
  const std::string path = source.Name();
  std::string error;
  const ink::GameObject* original =
      text.empty() ? LoadLevelTemplate(source, error) : LoadLevelTemplateText(text, path, error);
  if (!original) {
    ink::Log::Error("GameManager: level \"" + path + "\" cannot be loaded: " + error);
    return;
  }
  auto* root = rootLevel.get();
  ink::GameObject* level = ink::Instantiate(original, root ? &root->transform : nullptr);
  level->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
  level->transform.SetPosition({0, 0, 0});
  currentLevel_ = level;

  auto* lc = level->GetComponent<LevelController>();
  if (!lc) {
    ink::Log::Error("GameManager: level \"" + path + "\" has no LevelController on its root");
    return;
  }
  // Only the campaign's first level shows its hint by itself; a level of one's own is
  // no campaign level, whatever "current_level" holds, and shows it after a video.
  if (source.IsFile()) lc->HideHint();
  if (lc->inkLimit > 0) {
    inkLimit_ = lc->inkLimit;
  } else {
    // A zero or negative limit would divide the ink bar by nothing; keep the default.
    ink::Log::Warning("GameManager: level \"" + path + "\" has no positive LineLenghLimit; using 10");
    inkLimit_ = 10;
  }
  // Needs inkLimit_ to be set already, because StrokeStopInk falls back on it when no other limit
  // applies.
  barInk_ = StrokeStopInk(*lc);
  // A star goes once the fill drops below its share of the level's limit.
  if (auto* marks = inkBarMarks.get())
    marks->Place({(1 - amountArr_[0]) * inkLimit_, (1 - amountArr_[1]) * inkLimit_}, barInk_);
  ink::Ref<GameManager> self(this);
  // The connection is kept so that DestroyOldLevel can cut it before the level goes.
  drawCompleteHandler_ = lc->OnDrawComplete.Connect([self] {
    if (auto* gm = self.get()) gm->OnDrawComplete();
  });
  if (auto* ads = IronSourceAdsManager::Instance.get()) ads->UserPlayedOneTime();
}

void GameManager::DestroyOldLevel() {
  if (!currentLevel_) return;
  if (auto* lc = CurrentLevelController()) lc->StopAllCoroutines();
  drawCompleteHandler_.Disconnect();
  ink::GameObject* level = currentLevel_.get();
  // Cleared before the objects are destroyed, so CurrentLevelController gives null from here on;
  // `level` keeps the pointer for the branch without a root.
  currentLevel_.reset();
  if (auto* root = rootLevel.get()) {
    // Clears everything under the root, including hit effects that IE_RemoveBee placed there.
    // Going from the last child to the first keeps the remaining indexes valid if a child leaves
    // the list at once.
    for (int i = root->transform.childCount() - 1; i >= 0; --i)
      ink::Destroy(root->transform.GetChild(i)->gameObject());
  } else {
    // Without a level root the level sits at the top of the scene; it still has to go.
    ink::Destroy(level);
  }
}

void GameManager::OnDrawComplete() {
  SetActiveIfPresent(hintButton, false);
  // Cleared before the listeners run, so one that sets it again keeps it set, and Update then
  // holds the win back.
  replayUnderWay = false;
  if (!OnDrawCompleted.empty()) OnDrawCompleted.Invoke();
  isDrawnCompleted_ = true;
  SetCountdownVisible(true);
  timeCountDown_ = 10;
}

void GameManager::Update() {
  levelPlayTime_ += ink::Time::deltaTime();
  if (drawObj_ && GetLineLength() >= lineLengthLimitDrawing)
    if (auto* lc = CurrentLevelController()) lc->StopDraw();

  if (isDrawnCompleted_ && gameStage == GameStage::playing && levelInPlay) {
    // The label drops the fraction: 9.98 shows as 9, and the last second shows as 0. The win comes
    // in the first frame where the value is below zero, not when the label first reads 0.
    timeCountDown_ -= ink::Time::deltaTime();
    SetText(countdownTxt, std::to_string(static_cast<int>(timeCountDown_)));
    if (timeCountDown_ < 0 && !replayUnderWay) {
      Win();
      timeCountDown_ = 1;
    }
  }
  UpdateStar();
}

// As a child of the level, the drawn object is destroyed along with it. Null just forgets the
// current one.
void GameManager::AddDrawObject(ink::GameObject* obj) {
  drawObj_ = obj;
  if (!obj) return;
  if (auto* level = currentLevel_.get()) obj->transform.SetParent(&level->transform);
}

// Stars and bar use different scales. With inkLimit_ 10 and barInk_ 8, a length of 5 leaves a star
// fill of 0.5 but a bar fill of 0.375, and the bar is empty at 8, where the stroke stops. A result
// that is not finite leaves the last star fill in place.
void GameManager::SetProcessDrawing(float length) {
  const float left = 1.0f - length / inkLimit_;
  if (std::isfinite(left)) starFill_ = std::clamp(left, 0.0f, 1.0f);
  if (auto* bar = processDrawImg.get()) bar->SetFillAmount(1.0f - length / barInk_);
}

// Takes the smaller of the manager's and the pen's limits, with infinity standing for an absent
// one. Limits of 12 and 8 give 8; 12 and 0 give 12, since only positive limits count; with
// neither, the level's own ink limit is used.
float GameManager::StrokeStopInk(const LevelController& level) const {
  float ink = lineLengthLimitDrawing > 0 ? lineLengthLimitDrawing : std::numeric_limits<float>::infinity();
  if (const DrawingManager* pen = level.draw.get(); pen && pen->lengthLimit > 0) ink = std::min(ink, pen->lengthLimit);
  return std::isfinite(ink) ? ink : inkLimit_;
}

// Gives 0 when there is no drawn object or it has no line, and also stores the result in
// lineLength.
float GameManager::GetLineLength() {
  float sum = 0;
  auto* obj = drawObj_.get();
  auto* line = obj ? obj->GetComponent<ink::LineRenderer>() : nullptr;
  if (line) sum = line->Length2D();
  lineLength = sum;
  return sum;
}


void GameManager::UpdateStar() {
  const float f = Fill();
  // The index check comes first and keeps the read within the two thresholds. At most one sound
  // plays per call, so a fill that falls past both at once plays the second sound on the next
  // frame.
  if (indexAmount_ <= 1 && f < amountArr_[indexAmount_]) {
    SoundController::PlaySoundEffect(&SoundController::LoseStar);
    ++indexAmount_;
  }
  // The first star is never hidden here.
  auto star = [this](size_t i) { return i < starLst.size() ? starLst[i] : ink::Ref<ink::GameObject>(); };
  if (f >= amountArr_[0]) {
    for (auto& s : starLst) SetActiveIfPresent(s, true);
  } else if (f >= amountArr_[1]) {
    SetActiveIfPresent(star(2), false);
  } else {
    SetActiveIfPresent(star(1), false);
    SetActiveIfPresent(star(2), false);
  }
}

// Both bounds are inclusive: 0.67 gives three stars, 0.66 two and 0.32 one. The result is never 0,
// which leaves 0 free to mean a loss in ShowResult.
int GameManager::StarsForFill(float fill) {
  if (fill >= 0.67f) return 3;
  if (fill >= 0.33f) return 2;
  return 1;
}

// Pays coins on every call, so it belongs once in each win. StarsForFill gives the same count
// without paying.
int GameManager::GetStar() {
  const int stars = StarsForFill(Fill());
  Coins::Add(CoinsForStars(stars));
  return stars;
}

int GameManager::StoreWin(int index) {
  // The win's coins, its stars and the next level unlocked are one step in the store.
  ink::Prefs::Transaction step;
  if (source_.IsFile()) {
    // The player's own levels keep their best stars under their own keys and pay no coins.
    const int stars = StarsForFill(Fill());
    const std::string key = MyLevels::StarsKey(source_.file);
    // Only a better result is written: with 3 stored, a win with 2 changes nothing.
    if (!key.empty() && stars > ink::Prefs::GetInt(key, 0)) ink::Prefs::SetInt(key, stars);
    return stars;
  }
  const int stars = GetStar();
  if (stars > ink::Prefs::GetInt(Data::LevelKey(index), 0)) ink::Prefs::SetInt(Data::LevelKey(index), stars);
  // A key holding 0 marks the next level as open but not yet won. The check keeps stars already
  // earned there from being reset when an earlier level is replayed.
  if (!ink::Prefs::HasKey(Data::LevelKey(index + 1))) ink::Prefs::SetInt(Data::LevelKey(index + 1), 0);
  if (!ink::Prefs::HasKey(Data::PASS_LEVEL)) ink::Prefs::SetInt(Data::PASS_LEVEL, 0);
  // Replaying an early level does not lower the progress. With 5 stored and the cap far off,
  // winning index 2 gives 3 and is ignored, while winning index 5 stores 6.
  const int pass = ink::Prefs::GetInt(Data::PASS_LEVEL, 0);
  if (index + 1 >= pass)
    ink::Prefs::SetInt(Data::PASS_LEVEL, pass + 2 > Data::TOTAL_LEVEL ? Data::TOTAL_LEVEL - 1 : index + 1);
  return stars;
}

void GameManager::Win() {
  const int index = currentLevelIndex_;
  if (!source_.IsFile() && index <= 200) {
    if (auto* fb = FirebaseManager::Instance.get()) fb->FirebaseWinLevelEvent(index);
    if (auto* ads = IronSourceAdsManager::Instance.get()) ads->LogAFEvent(index + 1);
  }
  CanBackGame = false;
  if (gameStage == GameStage::win || gameStage == GameStage::lose || replayUnderWay) return;
  // Set before the win is stored, so a repeated call stops at the check above and the coins are
  // not paid twice.
  gameStage = GameStage::win;

  const int stars = StoreWin(index);
  SoundController::PlaySoundEffect(&SoundController::TickSound);
  ShowTick(tickWinSpr);
  SetActiveIfPresent(nextButton, true);
  SetActiveIfPresent(skipLevelButton, false);
  SetCountdownVisible(false);
  ShowResult(stars);
}

void GameManager::Lose() {
  if (gameStage == GameStage::win || gameStage == GameStage::lose || replayUnderWay) return;
  CanBackGame = false;
  if (auto* lc = CurrentLevelController()) lc->StopSpawnBee();
  gameStage = GameStage::lose;
  ShowTick(tickLoseSpr);
  SetActiveIfPresent(nextButton, false);
  SetActiveIfPresent(skipLevelButton, true);
  SetCountdownVisible(false);
  ShowResult(0);
}

// The stars travel as an int: 1 to 3 for a win, 0 for a loss.
void GameManager::ShowResult(int stars) {
  EventDispatcher::Instance()->PostEvent(EventID::LevelEnded, stars);
}

void GameManager::ShowTick(const std::shared_ptr<ink::Sprite>& sprite) {
  auto* tick = tickImg.get();
  if (!tick) return;
  tick->sprite = sprite;
  // Follows the sprite change because the native size is that of the sprite now set.
  tick->SetNativeSize();
  tick->gameObject()->SetActive(true);
  ink::Ref<ink::Image> ref(tick);
  DelayCallback([ref] {
    if (auto* t = ref.get()) t->gameObject()->SetActive(false);
  }, 1.0f);
}

void GameManager::SetCountdownVisible(bool visible) {
  auto* label = countdownTxt.get();
  if (!label) return;
  label->gameObject()->SetActive(visible);
  // The parent is switched along with the label, so anything else under that parent appears and
  // disappears with the countdown.
  if (auto* parent = label->gameObject()->parentObject()) parent->SetActive(visible);
}

void GameManager::DelayCallback(std::function<void()> callback, float seconds) {
  StartCoroutine(IE_Delay(std::move(callback), seconds));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's objects could dangle after the wait.
ink::Routine GameManager::IE_Delay(std::function<void()> callback, float seconds) {
  co_await ink::WaitForSeconds(seconds);
  if (callback) callback();
}

void GameManager::AddBee(ink::GameObject* bee) {
  if (!bee) return;
  // Keyed by object id, so adding the same bee again replaces its entry. The Refs let an entry
  // outlast its bee without leaving a dangling pointer.
  beeSpawn_[bee->id()] = {ink::Ref<ink::GameObject>(bee), ink::Ref<BeeMovement>(bee->GetComponent<BeeMovement>())};
}

// The bee leaves the map at once, while hiding it and showing the effect are left to the
// coroutine. Removing the last bee also stops the sound effect.
void GameManager::RemoveBee(ink::GameObject* bee) {
  if (bee) beeSpawn_.erase(bee->id());
  if (beeSpawn_.empty()) SoundController::StopSoundEffect();
  StartCoroutine(IE_RemoveBee(ink::Ref<ink::GameObject>(bee)));
}

void GameManager::RemoveAllBee() {
  // Iterates over a copy, so changes to beeSpawn_ while the coroutines start cannot disturb the
  // loop. The entries themselves stay in the map until RemoveBee or Begin takes them out.
  auto snapshot = beeSpawn_;
  for (auto& [id, entry] : snapshot) StartCoroutine(IE_RemoveBee(entry.first));
}

ink::Routine GameManager::IE_RemoveBee(ink::Ref<ink::GameObject> bee) {
  auto* b = bee.get();
  if (!b) co_return;
  b->SetActive(false);
  // Held as a Ref because the copy may sit under rootLevel, where DestroyOldLevel can destroy it
  // during the half-second wait. The bee is only deactivated here, and its pointer is not used
  // after the wait.
  ink::Ref<ink::GameObject> fx;
  if (auto* fxTemplate = beeHitFX.get()) {
    auto* root = rootLevel.get();
    auto* copy = ink::Instantiate(fxTemplate, root ? &root->transform : nullptr);
    copy->transform.SetPosition(b->transform.position());
    copy->transform.SetLocalScale({0.2f, 0.2f, 0.2f});
    fx = copy;
  }
  co_await ink::WaitForSeconds(0.5);
  ink::Destroy(fx.get());
}

void GameManager::ShowHint() {
  if (auto* sc = SoundController::Instance.get()) sc->SoundButtonClick();
  auto* ads = IronSourceAdsManager::Instance.get();
  if (!ads) return;
  ink::Ref<GameManager> self(this);
  // The answer may come later, so the manager is checked again and the level is looked up then:
  // the hint appears in whichever level is current at that moment. Without a reward the button
  // stays available.
  ads->ShowReward([self](bool rewarded) {
    if (!rewarded) return Refuse(kNoVideoRefusal);
    auto* gm = self.get();
    if (!gm) return;
    if (auto* lc = gm->CurrentLevelController()) lc->ShowHint();
    // The hint is out: the lightbulb has nothing more to offer in this try.
    SetActiveIfPresent(gm->hintButton, false);
  });
}

// Works through the level's StopSpawnBee and makes no call to SoundController itself; RemoveBee is
// where the sound effect is stopped.
void GameManager::StopBeeSound() {
  if (auto* lc = CurrentLevelController()) lc->StopSpawnBee();
}
