/*
 * Presents a win or a loss and animates it. Enabling the screen silences the running sound effect
 * and draws a bonus amount; Init then sets the coin counter, shows one panel and hides the other.
 * Both panels share PopIn, and a win passes it a callback that starts the star coroutine once the
 * panel has settled.
 */
#include "screens/ResultUIMananger.h"

#include <random>

#include "audio/SoundController.h"
#include "core/ShowCoins.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "meta/PopupManager.h"

INK_REGISTER(ResultUIMananger)
void ResultUIMananger::Reflect(ink::TypeBuilder<ResultUIMananger>& t) {
  t.Field("winPanel", &ResultUIMananger::winPanel)
      .Field("losePanel", &ResultUIMananger::losePanel)
      .Field("starsObj", &ResultUIMananger::starsObj)
      .Field("popup", &ResultUIMananger::popup)
      .Field("startPos", &ResultUIMananger::startPos)
      .Field("endPos", &ResultUIMananger::endPos)
      .Field("coin", &ResultUIMananger::coin)
      .Field("coinTxt", &ResultUIMananger::coinTxt)
      .Field("dogWin", &ResultUIMananger::dogWin)
      .Field("dogLose", &ResultUIMananger::dogLose);
}

namespace {
int RandomBonus() {
  // One generator, seeded on first use, serves every instance for the life of the process.
  static std::mt19937 rng(std::random_device{}());
  return std::uniform_int_distribution<int>(20, 99)(rng);
}
// Gives null for an unset slot or one without children, so callers test the result.
ink::GameObject* LitStar(const ink::Ref<ink::GameObject>& slot) {
  auto* s = slot.get();
  return s && s->transform.childCount() > 0 ? s->transform.GetChild(0)->gameObject() : nullptr;
}
}  // namespace

void ResultUIMananger::OnEnable() {
  SoundController::StopSoundEffect();
  mRandomCoin = RandomBonus();
}

void ResultUIMananger::Init(bool isWin, int star) {
  ShowCoins(coinTxt);
  if (auto* p = winPanel.get()) p->SetActive(isWin);
  if (auto* p = losePanel.get()) p->SetActive(!isWin);
  if (isWin)
    WinAnim(star);
  else
    LoseAnim();
  if (auto* a = dogWin.get()) a->Play("idle");
  if (auto* a = dogLose.get()) a->Play("lose");
}

void ResultUIMananger::PopIn(ink::GameObject* panel, std::function<void()> then) {
  // A missing panel also drops the callback, so no star sequence starts.
  if (!panel) return;
  ink::Transform* t = &panel->transform;
  t->SetLocalScale({0.5f, 0.5f, 0.5f});
  ink::DOScale(*t, {1, 1, 1}, 0.25f).OnComplete([t, then] {
    ink::DOScale(*t, {0.8f, 0.8f, 0.8f}, 0.1f).OnComplete([then] {
      if (then) then();
    });
  });
}

void ResultUIMananger::WinAnim(int star) {
  // Clears the stars of an earlier win before the panel appears.
  for (auto& slot : starsObj)
    if (auto* lit = LitStar(slot)) lit->SetActive(false);
  ink::Ref<ResultUIMananger> self(this);
  PopIn(winPanel.get(), [self, star] {
    // The component may be gone by the time the pop-in ends, 0.35 s later.
    if (auto* r = self.get()) r->StartCoroutine(r->IE_Star(star));
  });
}

void ResultUIMananger::LoseAnim() { PopIn(losePanel.get(), nullptr); }

ink::Routine ResultUIMananger::IE_Star(int star) {
  // A count above the number of slots stops at the last slot, and 0 lights none.
  for (int i = 0; i < star && i < static_cast<int>(starsObj.size()); ++i) {
    SoundController::PlaySoundEffect(&SoundController::GetStar);
    if (auto* lit = LitStar(starsObj[static_cast<size_t>(i)])) {
      lit->SetActive(true);
      ink::Transform* t = &lit->transform;
      t->SetLocalScale({1, 1, 1});
      ink::DOScale(*t, {1.8f, 1.8f, 1.8f}, 0.3f).OnComplete([t] { ink::DOScale(*t, {1, 1, 1}, 0.1f); });
    }
    // Longer than the star's 0.4 s of scaling, so the stars light up one by one.
    co_await ink::WaitForSeconds(0.7);
  }
}
