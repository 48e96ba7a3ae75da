/*
 * Presents a finished level and pays out the optional bonus. Enabling the screen draws a bonus,
 * and Init fills the labels, picks the panel and starts its pop-in, which on a win leads on to the
 * stars. The bonus path runs through callbacks: VitLotClick asks for a video, a rewarded one opens
 * the popup, and the popup's callback reaches CoinAnim, which stores the coins before animating
 * them. randomCoin links these steps: it holds the offer from one DrawBonus to the next.
 */
#include "screens/ResultUIManager.h"

#include <random>

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/Coins.h"
#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "vocabulary/Refusal.h"
#include "vocabulary/ShowCoins.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "engine/store/prefs.h"
#include "meta/PopupManager.h"
#include "screens/LitStar.h"
#include "screens/UINavigation.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER_AS(ResultUIManager, "ResultUIMananger")
void ResultUIManager::Reflect(ink::TypeBuilder<ResultUIManager>& t) {
  t.Field("winPanel", &ResultUIManager::winPanel)
      .Field("losePanel", &ResultUIManager::losePanel)
      .Field("starsObj", &ResultUIManager::starsObj)
      .Field("popup", &ResultUIManager::popup)
      .Field("startPos", &ResultUIManager::startPos)
      .Field("endPos", &ResultUIManager::endPos)
      .Field("coin", &ResultUIManager::coin)
      .Field("coinTxt", &ResultUIManager::coinTxt)
      .Field("dogWin", &ResultUIManager::dogWin)
      .Field("dogLose", &ResultUIManager::dogLose)
      .Field("earnedTxt", &ResultUIManager::earnedTxt)
      .Field("bonusTxt", &ResultUIManager::bonusTxt)
      .Field("loseReasonTxt", &ResultUIManager::loseReasonTxt)
      .Field("winLineTxt", &ResultUIManager::winLineTxt)
      .Method("VitLotClick", &ResultUIManager::VitLotClick);
}

namespace {
// Seeded afresh with every engine, so a replayed run offers the same bonuses.
struct BonusRandom : ink::EngineService {
  explicit BonusRandom(ink::Engine&) {}
  std::mt19937 rng{20261224u};
};

int RandomBonus() {
  // Both bounds are included.
  return std::uniform_int_distribution<int>(20, 99)(ink::Engine::Current().Service<BonusRandom>().rng);
}
}  // namespace

void ResultUIManager::OnEnable() {
  SoundController::StopSoundEffect();
  DrawBonus();
}

void ResultUIManager::DrawBonus() {
  // The field and the label change together, so the amount on the control is the amount later
  // paid.
  randomCoin = RandomBonus();
  if (auto* label = bonusTxt.get()) label->text = "+" + std::to_string(randomCoin);
}

void ResultUIManager::Init(bool isWin, int star) {
  ShowCoins(coinTxt);
  // The gameplay counter behind the result screen shows the new total too.
  if (auto* nav = UINavigation::Instance.get()) ShowCoins(nav->coinGamePlayTxt);
  // A level of one's own pays no coins, so it shows none earned.
  const GameManager* gm = GameManager::Instance.get();
  // Without a GameManager a win counts as a campaign win and shows its coins.
  const bool pays = isWin && !(gm && gm->CurrentSource().IsFile());
  // The empty text clears what an earlier result left in the label.
  if (auto* label = earnedTxt.get()) label->text = pays ? "+" + std::to_string(GameManager::CoinsForStars(star)) : "";
  if (auto* p = winPanel.get()) p->SetActive(isWin);
  if (auto* p = losePanel.get()) p->SetActive(!isWin);
  if (auto* label = loseReasonTxt.get(); label && !isWin && gm) label->text = LossLine(gm->lossCause);
  // Advice to save ink only while a star is still to be had.
  if (auto* label = winLineTxt.get(); label && isWin) label->text = star >= 3 ? "A perfect shield!" : "Less ink, more stars";
  if (isWin)
    WinAnim(star);
  else
    LoseAnim();
  if (auto* a = dogWin.get()) a->Play("idle");
  if (auto* a = dogLose.get()) a->Play("lose");
}

// Grows the panel from half size to full in 0.25 s, settles it at 0.8 in another 0.1 s, and only
// then calls `then`. With no panel `then` is never called, so a win without a win panel lights no
// stars.
void ResultUIManager::PopIn(ink::GameObject* panel, std::function<void()> then) {
  if (!panel) return;
  ink::Transform* t = &panel->transform;
  t->SetLocalScale({0.5f, 0.5f, 0.5f});
  ink::DOScale(*t, {1, 1, 1}, 0.25f).OnComplete([t, then] {
    ink::DOScale(*t, {0.8f, 0.8f, 0.8f}, 0.1f).OnComplete([then] {
      if (then) then();
    });
  });
}

void ResultUIManager::WinAnim(int star) {
  // Slots keep their state between results, so every star goes dark before the new ones light up.
  for (auto& slot : starsObj)
    if (auto* lit = LitStar(slot.get())) lit->SetActive(false);
  ink::Ref<ResultUIManager> self(this);
  PopIn(winPanel.get(), [self, star] {
    if (auto* r = self.get()) r->StartCoroutine(r->IE_Star(star));
  });
}

void ResultUIManager::LoseAnim() { PopIn(losePanel.get(), nullptr); }

ink::Routine ResultUIManager::IE_Star(int star) {
  // Bounded by both the star count and the slots: 2 stars with three slots light slots 0 and 1. A
  // slot with no lit star still takes its sound and its pause.
  for (int i = 0; i < star && i < static_cast<int>(starsObj.size()); ++i) {
    SoundController::PlaySoundEffect(&SoundController::GetStar);
    if (auto* lit = LitStar(starsObj[static_cast<size_t>(i)].get())) {
      lit->SetActive(true);
      ink::Transform* t = &lit->transform;
      t->SetLocalScale({1, 1, 1});
      // Swelling and settling take 0.4 s, so a star is at rest before the next one starts 0.7 s
      // after it.
      ink::DOScale(*t, {1.8f, 1.8f, 1.8f}, 0.3f).OnComplete([t] { ink::DOScale(*t, {1, 1, 1}, 0.1f); });
    }
    co_await ink::WaitForSeconds(0.7);
  }
}

void ResultUIManager::VitLotClick() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
  auto* ads = IronSourceAdsManager::Instance.get();
  if (!ads) return;
  // The video and the popup can outlast this screen, so each callback looks the object up again
  // before using it.
  ink::Ref<ResultUIManager> self(this);
  ads->ShowReward([self](bool rewarded) {
    auto* r = self.get();
    auto* p = r ? r->popup.get() : nullptr;
    // Comes before the popup check, so a video that gave no reward is answered even if the screen
    // or its popup is gone.
    if (!rewarded) return Refuse(kNoVideoRefusal);
    if (!p) return;
    p->OnShow(r->randomCoin, [self] {
      if (auto* again = self.get()) again->CoinAnim();
    });
  });
}

void ResultUIManager::CoinAnim() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
  const int total = Coins::Add(randomCoin);  // stored before the show: leaving early loses no coins
  StartCoroutine(IE_CoinAnim(total));
}

ink::Routine ResultUIManager::IE_CoinAnim(int total) {
  // The coins are already stored, so the count starts from the old total. With a total of 127 and
  // a bonus of 27 it starts at 100, climbs by 2 ten times to 120, and the closing ShowCoins makes
  // up the last 7.
  int shown = total - randomCoin;
  const int step = randomCoin / 10;
  SoundController::PlaySoundEffect(&SoundController::HitCoin);
  for (int i = 0; i < 10; ++i) {
    ink::GameObject* from = startPos.get();
    ink::GameObject* to = endPos.get();
    // If the template or either end point is missing, no coin flies but the counter still climbs.
    if (const ink::GameObject* tpl = coin.get(); tpl && from && to) {
      ink::GameObject* flying = ink::Engine::Current().Instantiate(tpl, &transform());
      flying->SetActive(true);
      flying->transform.SetLocalScale({1, 1, 1});
      flying->transform.SetPosition(from->transform.position());
      // The flying copy may be destroyed before its tween completes, so the callback holds a
      // reference and checks it.
      ink::Ref<ink::GameObject> copy(flying);
      ink::DOMove(flying->transform, to->transform.position(), 0.3f).SetEase(ink::Ease::InFlash).OnComplete([copy] {
        if (auto* g = copy.get()) ink::Engine::Current().Destroy(g);
      });
    }
    shown += step;
    if (auto* label = coinTxt.get()) label->text = std::to_string(shown);
    if (i % 2 == 0) SoundController::PlaySoundEffect(&SoundController::HitCoin);
    co_await ink::WaitForSeconds(0.1);
  }
  ShowCoins(coinTxt);  // the remainder of the division
  if (auto* nav = UINavigation::Instance.get()) ShowCoins(nav->coinGamePlayTxt);
  // Drawn last, so the control keeps showing the paid amount until the count has finished.
  DrawBonus();
}
