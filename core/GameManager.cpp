/*
 * Runs one level at a time, from loading to result. Play clears the previous level, instantiates
 * the new one and subscribes to its stroke completion; while the player draws, the line's length
 * empties the ink bar, whose fill decides the stars. The finished stroke starts a countdown in
 * Update: if it runs out the level is won, unless Lose is called first. gameStage lets only the
 * first of the two outcomes count, and navigation's ReplayClick holds both back.
 */
#include "core/GameManager.h"

#include <filesystem>
#include <random>
#include <string>

#include "audio/SoundController.h"
#include "characters/BeeMovement.h"
#include "core/ClaimInstance.h"
#include "core/Data.h"
#include "core/EventDispatcherExtension.h"
#include "core/LevelController.h"
#include "core/LevelResource.h"
#include "core/SetActiveIfPresent.h"
#include "core/ShowCoins.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/data_path.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/render/line_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/LevelSelect.h"
#include "screens/UINavigation.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(GameManager)
void GameManager::Reflect(ink::TypeBuilder<GameManager>& t) {
  t.Field("levels", &GameManager::levels)
      .Field("rootLevel", &GameManager::rootLevel)
      .Field("coundownTxt", &GameManager::coundownTxt)
      .Field("levelCountTxt", &GameManager::levelCountTxt)
      .Field("nextButton", &GameManager::nextButton)
      .Field("skipLevelButton", &GameManager::skipLevelButton)
      .Field("lineLenghtLimitDrawing", &GameManager::lineLenghtLimitDrawing)
      .Field("tickImg", &GameManager::tickImg)
      .Field("tickWinSpr", &GameManager::tickWinSpr)
      .Field("tickLoseSpr", &GameManager::tickLoseSpr)
      .Field("hintButton", &GameManager::hintButton)
      .CopiedField("beeHitFX", &GameManager::beeHitFX)
      .Field("coinTxt", &GameManager::coinTxt)
      .Field("starLst", &GameManager::starLst)
      .Field("processDrawImg", &GameManager::processDrawImg)
      .Field("lvSelect", &GameManager::lvSelect)
      .Method("ShowHint", &GameManager::ShowHint)
      .Method("TakeShot", &GameManager::TakeShot)
      .Method("GetHint", &GameManager::GetHint)
      .Method("TakeLevel", &GameManager::TakeLevel);
}

ink::Ref<GameManager> GameManager::Instance;

namespace {
void SetText(const ink::Ref<ink::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}
UINavigation* Navigation() { return UINavigation::Instance.get(); }
}  // namespace

void GameManager::Awake() {
  ClaimInstance(Instance, this);
  // Templates read "type" as the component's name, so the bar's fill mode is set here.
  if (auto* bar = processDrawImg.get()) bar->type = ink::ImageType::Filled;
  // Every game manager listens, the instance or not.
  ink::Ref<GameManager> self(this);
  // Captures a Ref instead of this, so a call after the manager is gone does nothing. The callback
  // is kept in a member because the bus recognises a registration only by a copy of the same
  // EventCallback.
  mStartDrawListener = EventCallback([self](const std::any&) {
    if (auto* gm = self.get())
      if (auto* lc = gm->CurrentLevelController()) lc->HideHint();
  });
  EventDispatcherExtension::RegisterListener(this, EventID::StartDraw, mStartDrawListener);
}

void GameManager::Start() { gameStage = GameStage::idle; }

// Looked up afresh at each call and null between levels or when the level root has no controller,
// so callers test the result.
LevelController* GameManager::CurrentLevelController() const {
  auto* level = _currentLevel.get();
  return level ? level->GetComponent<LevelController>() : nullptr;
}

// Resets the per-level state, swaps the level objects and then hooks up the new controller. The
// second argument is ignored. index is 0-based: 0 shows "LEVEL 1" and hides the hint button.
void GameManager::Play(int index, bool) {
  if (index <= 200)
    if (auto* fb = FirebaseManager::Instance.get()) fb->FirebaseStartLevelEvent(index);
  if (auto* nav = Navigation()) nav->IsInHome = true;
  CanDraw = true;
  beeSpawn.clear();

  mIndexAmount = 0;
  if (auto* bar = processDrawImg.get()) bar->SetFillAmount(1.0f);
  SoundController::PlayBackgroundSound(&SoundController::BGGamePlayMusic, true);
  SetActiveIfPresent(hintButton, index > 0);
  ShowCoins(coinTxt);
  for (auto& star : starLst) SetActiveIfPresent(star, true);
  ink::Prefs::SetInt(Data::CURRENT_LEVEL, index);

  CanBackGame = true;
  if (auto* tick = tickImg.get()) tick->gameObject()->SetActive(false);
  _currentLevelIndex = index;
  _timeplayLevel = 0;
  SetText(levelCountTxt, "LEVEL " + std::to_string(index + 1));

  // Has to come before the new level is instantiated, since it destroys every child of rootLevel
  // and would take the new level along.
  DestroyOldLevel();
  _isDrawnCompleted = false;
  SetCountdownVisible(false);
  // The old stroke hangs under the old level; forgetting it keeps Update from measuring it against
  // the new level.
  _drawObj.reset();
  gameStage = GameStage::playing;

  const std::string path = LevelResourcePath(index);
  const ink::GameObject* original = ink::Resources::Load(path);
  if (!original) {
    ink::Log::Error("GameManager: level \"" + path + "\" cannot be loaded: " + ink::Resources::LastError());
    return;
  }
  auto* root = rootLevel.get();
  ink::GameObject* level = ink::Instantiate(original, root ? &root->transform : nullptr);
  level->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
  level->transform.SetPosition({0, 0, 0});
  _currentLevel = level;

  auto* lc = level->GetComponent<LevelController>();
  if (!lc) {
    ink::Log::Error("GameManager: level \"" + path + "\" has no LevelController on its root");
    return;
  }
  if (lc->LineLenghLimit > 0) {
    mLenghLimit = lc->LineLenghLimit;
  } else {
    // A zero or negative limit would divide the ink bar by nothing; keep the default.
    ink::Log::Warning("GameManager: level \"" + path + "\" has no positive LineLenghLimit; using 10");
    mLenghLimit = 10;
  }
  ink::Ref<GameManager> self(this);
  // The id is kept so that DestroyOldLevel can remove exactly this subscription.
  mDrawCompleteHandler = lc->OnDrawComplete.Add([self] {
    if (auto* gm = self.get()) gm->OnDrawComplete();
  });
  if (auto* ads = IronSourceAdsManager::Instance.get()) ads->UserPlayedOneTime();
}

// Unhooks the controller while the level can still be reached, then forgets the level before
// destroying it. Clearing rootLevel's children also removes bee effects that IE_RemoveBee placed
// there.
void GameManager::DestroyOldLevel() {
  if (!_currentLevel) return;
  if (auto* lc = CurrentLevelController()) {
    lc->StopAllCoroutines();
    lc->OnDrawComplete.Remove(mDrawCompleteHandler);
  }
  mDrawCompleteHandler = 0;
  ink::GameObject* level = _currentLevel.get();
  _currentLevel.reset();
  if (auto* root = rootLevel.get()) {
    // Counts down so that a child leaving the list does not shift the indexes still to be visited.
    for (int i = root->transform.childCount() - 1; i >= 0; --i)
      ink::Destroy(root->transform.GetChild(i)->gameObject());
  } else {
    // Without a level root the level sits at the top of the scene; it still has to go.
    ink::Destroy(level);
  }
}

void GameManager::OnDrawComplete() {
  SetActiveIfPresent(hintButton, false);
  // Update, Win and Lose all hold back while ReplayClick is set, so a finished stroke clears it to
  // let this attempt be decided.
  if (auto* nav = Navigation()) nav->ReplayClick = false;
  if (!OnDrawCompleted.empty()) OnDrawCompleted.Invoke();
  _isDrawnCompleted = true;
  SetCountdownVisible(true);
  _timeCountDown = 10;
}

void GameManager::Update() {
  _timeplayLevel += ink::Time::deltaTime();
  // Ends the stroke once its measured length reaches the drawing limit. This limit is separate
  // from mLenghLimit, which only scales the ink bar.
  if (_drawObj && GetLineLenght() >= lineLenghtLimitDrawing)
    if (auto* lc = CurrentLevelController()) lc->StopDraw();

  auto* nav = Navigation();
  // The countdown runs only after a finished stroke, in the playing stage and with IsInHome set;
  // otherwise it pauses at its current value.
  if (_isDrawnCompleted && gameStage == GameStage::playing && nav && nav->IsInHome) {
    _timeCountDown -= ink::Time::deltaTime();
    // The cast drops the fraction, so 9.98 shows as 9 and the last second shows as 0. The win
    // follows when the value falls below zero.
    SetText(coundownTxt, std::to_string(static_cast<int>(_timeCountDown)));
    if (_timeCountDown < 0 && !nav->ReplayClick) {
      Win();
      _timeCountDown = 1;
    }
  }
  UpdateStar();
}

void GameManager::AddDrawObject(ink::GameObject* obj) {
  _drawObj = obj;
  if (!obj) return;
  // Parenting the stroke to the level makes it go away together with the level.
  if (auto* level = _currentLevel.get()) obj->transform.SetParent(&level->transform);
}

void GameManager::SetProcessDrawing(float lenght) {
  // With a limit of 10, a length of 2.5 leaves the bar at 0.75. Play keeps the limit positive, so
  // the division holds.
  if (auto* bar = processDrawImg.get()) bar->SetFillAmount(1.0f - lenght / mLenghLimit);
}

// Measures the stroke anew and also stores the result in LineLenght; without a stroke or a line
// renderer both are 0.
float GameManager::GetLineLenght() {
  float sum = 0;
  auto* obj = _drawObj.get();
  auto* line = obj ? obj->GetComponent<ink::LineRenderer>() : nullptr;
  if (line) sum = line->Length2D();
  LineLenght = sum;
  return sum;
}

// Without a bar the ink counts as full, which StarsForFill rates at three stars.
float GameManager::Fill() const { return processDrawImg ? processDrawImg->fillAmount() : 1.0f; }

void GameManager::UpdateStar() {
  const float f = Fill();
  // mIndexAmount counts the thresholds already sounded, so each plays its sound once per level.
  // Testing it first also keeps the array index at 0 or 1. If the fill drops past both in one
  // frame, the second sound follows in the next.
  if (mIndexAmount <= 1 && f < mAmountArr[mIndexAmount]) {
    SoundController::PlaySoundEffect(&SoundController::LoseStar);
    ++mIndexAmount;
  }
  // The first star is never hidden here.
  auto star = [this](size_t i) { return i < starLst.size() ? starLst[i] : ink::Ref<ink::GameObject>(); };
  if (f >= mAmountArr[0]) {
    for (auto& s : starLst) SetActiveIfPresent(s, true);
  } else if (f >= mAmountArr[1]) {
    SetActiveIfPresent(star(2), false);
  } else {
    SetActiveIfPresent(star(1), false);
    SetActiveIfPresent(star(2), false);
  }
}

// Lower bounds are inclusive: 0.67 gives 3 stars, 0.5 gives 2 and 0.2 gives 1. Even an empty bar
// earns one.
int GameManager::StarsForFill(float fill) {
  if (fill >= 0.67f) return 3;
  if (fill >= 0.33f) return 2;
  return 1;
}

// Not a plain getter: every call pays the coins for the stars into the store. Win calls it after
// its stage check, so a level pays once per win.
int GameManager::GetStar() {
  const int stars = StarsForFill(Fill());
  ink::Prefs::SetInt(Data::GAME_COIN, ink::Prefs::GetInt(Data::GAME_COIN, 0) + CoinsForStars(stars));
  return stars;
}

void GameManager::Win() {
  const int index = _currentLevelIndex;
  if (index <= 200) {
    if (auto* fb = FirebaseManager::Instance.get()) fb->FirebaseWinLevelEvent(index);
    if (auto* ads = IronSourceAdsManager::Instance.get()) ads->LogAFEvent(index + 1);
  }
  CanBackGame = false;
  auto* nav = Navigation();
  if (gameStage == GameStage::win || gameStage == GameStage::lose || (nav && nav->ReplayClick)) return;
  // Set before the rewards and the panel, so a later Win or Lose for this attempt returns at the
  // check above.
  gameStage = GameStage::win;

  const int stars = GetStar();
  // Only a better result is stored: a stored 3 survives a win with 2 stars.
  if (stars > ink::Prefs::GetInt(Data::LevelKey(index), 0)) ink::Prefs::SetInt(Data::LevelKey(index), stars);
  // The key's mere presence unlocks the next level, with 0 stars. It is written only when missing,
  // so stars already earned there are kept.
  if (!ink::Prefs::HasKey(Data::LevelKey(index + 1))) ink::Prefs::SetInt(Data::LevelKey(index + 1), 0);

  SoundController::PlaySoundEffect(&SoundController::TickSound);
  ShowTick(tickWinSpr);
  SetActiveIfPresent(nextButton, true);
  SetActiveIfPresent(skipLevelButton, false);

  if (!ink::Prefs::HasKey(Data::PASS_LEVEL)) ink::Prefs::SetInt(Data::PASS_LEVEL, 0);
  const int pass = ink::Prefs::GetInt(Data::PASS_LEVEL, 0);
  if (index + 1 >= pass) ink::Prefs::SetInt(Data::PASS_LEVEL, pass + 2 > Data::TOTAL_LEVEL ? Data::TOTAL_LEVEL - 1 : index + 1);

  SetCountdownVisible(false);
  if (nav) nav->ShowResultPanel(stars);
}

void GameManager::Lose() {
  auto* nav = Navigation();
  // Checked before any change, because several dogs or several bee hits may each call in after
  // their delay; only the first call takes effect.
  if (gameStage == GameStage::win || gameStage == GameStage::lose || (nav && nav->ReplayClick)) return;
  CanBackGame = false;
  if (auto* lc = CurrentLevelController()) lc->StopSpawnBee();
  gameStage = GameStage::lose;
  ShowTick(tickLoseSpr);
  SetActiveIfPresent(nextButton, false);
  SetActiveIfPresent(skipLevelButton, true);
  SetCountdownVisible(false);
  if (nav) nav->ShowResultPanel(0);
}

void GameManager::ShowTick(const std::shared_ptr<ink::Sprite>& sprite) {
  auto* tick = tickImg.get();
  if (!tick) return;
  tick->sprite = sprite;
  // Comes after the sprite is assigned, since the native size is taken from the sprite.
  tick->SetNativeSize();
  tick->gameObject()->SetActive(true);
  ink::Ref<ink::Image> ref(tick);
  DelayCalback([ref] {
    if (auto* t = ref.get()) t->gameObject()->SetActive(false);
  }, 1.0f);
}

// Switches the label's parent along with the label, so anything else under that parent appears and
// disappears with the countdown.
void GameManager::SetCountdownVisible(bool visible) {
  auto* label = coundownTxt.get();
  if (!label) return;
  label->gameObject()->SetActive(visible);
  if (auto* parent = label->gameObject()->parentObject()) parent->SetActive(visible);
}

void GameManager::DelayCalback(std::function<void()> calback, float senconds) {
  StartCoroutine(IE_Delay(std::move(calback), senconds));
}

// The callback is taken by value so that the coroutine owns it during the wait; a reference would
// dangle once DelayCalback returns.
ink::Routine GameManager::IE_Delay(std::function<void()> calback, float senconds) {
  co_await ink::WaitForSeconds(senconds);
  if (calback) calback();
}

void GameManager::AddBee(ink::GameObject* obj, BeeMovement* beeMove) {
  if (!obj) return;
  // Keyed by object id, so adding the same bee again replaces its entry instead of counting it
  // twice.
  beeSpawn[obj->id()] = {ink::Ref<ink::GameObject>(obj), ink::Ref<BeeMovement>(beeMove)};
}

void GameManager::RemoveBee(ink::GameObject* bee) {
  // Erased before the emptiness test, so removing the last bee is what stops the sound effect.
  if (bee) beeSpawn.erase(bee->id());
  if (beeSpawn.empty()) SoundController::StopSoundEffect();
  StartCoroutine(IE_RemoveBee(ink::Ref<ink::GameObject>(bee)));
}

void GameManager::RemoveAllBee() {
  // Loops over a copy, so changes to beeSpawn while bees are being hidden cannot disturb the
  // iteration. The map itself keeps its entries here; Play clears it.
  auto snapshot = beeSpawn;
  for (auto& [id, entry] : snapshot) StartCoroutine(IE_RemoveBee(entry.first));
}

// Hides the bee without destroying it, and shows the hit effect at its position for half a second.
// An empty ref ends the routine at once.
ink::Routine GameManager::IE_RemoveBee(ink::Ref<ink::GameObject> bee) {
  auto* b = bee.get();
  if (!b) co_return;
  b->SetActive(false);
  ink::Ref<ink::GameObject> fx;
  if (auto* fxTemplate = beeHitFX.get()) {
    auto* root = rootLevel.get();
    auto* copy = ink::Instantiate(fxTemplate, root ? &root->transform : nullptr);
    copy->transform.SetPosition(b->transform.position());
    copy->transform.SetLocalScale({0.2f, 0.2f, 0.2f});
    // Held as a Ref because the effect may sit under rootLevel, where a level change can destroy
    // it during the wait.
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
  // The controller is looked up when the reward arrives, so the hint goes to the level that is
  // current then.
  ads->ShowReward([self](bool rewarded) {
    if (!rewarded) return;
    if (auto* gm = self.get())
      if (auto* lc = gm->CurrentLevelController()) lc->ShowHint();
  });
}

// Acts on the level's bee release, not on a sound: it makes the same call that Lose uses.
void GameManager::StopBeeSound() {
  if (auto* lc = CurrentLevelController()) lc->StopSpawnBee();
}

void GameManager::GetHint() {
  for (auto& ref : levels) {
    auto* level = ref.get();
    if (!level) continue;
    auto* lc = level->GetComponent<LevelController>();
    auto& t = level->transform;
    for (int i = 0; i < t.childCount() - 49; ++i) {
      ink::GameObject* child = t.GetChild(i)->gameObject();
      if (child->name != "Hint") continue;
      ink::Log::Info("ok");
      if (lc) lc->hint = child;
    }
  }
}

// Fills level slots 100 to 298 with random picks from slots 10 to 99, so repeats are expected. The
// sources lie below the overwritten range, so no pick reads a slot already replaced.
void GameManager::TakeLevel() {
  constexpr size_t kLast = 298, kFirst = 100;
  auto* select = lvSelect.get();
  if (levels.size() <= kLast || !select || select->previewSpr.size() <= kLast) {
    ink::Log::Warning("GameManager.TakeLevel: needs 299 levels and previews; nothing changed");
    return;
  }
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(10, 99);
  for (size_t k = kFirst; k <= kLast; ++k) {
    // One index serves both lists, so each copied level keeps its matching preview.
    const size_t a = pick(rng);
    levels[k] = levels[a];
    select->previewSpr[k] = select->previewSpr[a];
  }
}

// Reads back the frame, writes it as a PNG and logs its path and size. A failed capture or write
// is logged and ends the call.
void GameManager::TakeShot() {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!ink::Engine::Current().Service<ink::RenderService>().Capture(rgba, width, height)) {
    ink::Log::Error("TakeShot: the frame could not be read back");
    return;
  }
  const std::string folder = ink::Platform::DataPath() + "/RenderOutput";
  const std::string path = folder + "/R_" + std::to_string(1) + ".png";
  std::string error;
  if (!ink::WritePng(path, width, height, rgba, error)) {
    ink::Log::Error("TakeShot: " + error);
    return;
  }
  ink::Log::Info(path);
  std::error_code ec;
  // The error_code overload reports failure without throwing, and the log then shows 0Kb. Sizes
  // round down: 2047 bytes show as 1Kb.
  const auto bytes = std::filesystem::file_size(path, ec);
  ink::Log::Info(std::to_string(ec ? 0 : bytes / 1024) + "Kb was saved as: " + folder);
}
