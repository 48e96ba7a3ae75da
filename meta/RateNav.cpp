/*
 * Shows a star rating and picks what follows from it. OnEnable resets the popup at each showing,
 * RateClick paints the stars and sets canExit, and that flag lets a background tap reach Exit,
 * which shrinks the box before hiding the popup.
 */
#include "meta/RateNav.h"

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "meta/ClickSound.h"
#include "meta/PopIn.h"
#include "vocabulary/Data.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "engine/platform/application_identifier.h"
#include "engine/platform/open_url.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

INK_REGISTER(RateNav)
void RateNav::Reflect(ink::TypeBuilder<RateNav>& t) {
  t.Field("starLst", &RateNav::starLst)
      .Field("content", &RateNav::content)
      .Field("thanksText", &RateNav::thanksText)
      .Field("closeButton", &RateNav::closeButton)
      .Method("RateClick", &RateNav::RateClick)
      .Method("Exit", &RateNav::Exit);
}

namespace {
// Indices start at 0, so the fifth star is 4.
constexpr int kTopStar = 4;

void SetStarAlpha(const ink::Ref<ink::GameObject>& star, float alpha) {
  auto* g = star.get();
  // Only the image's colour is written, to white with the given alpha; the star object itself
  // stays active.
  if (auto* img = g ? g->GetComponent<ink::Image>() : nullptr) img->color = ink::Color{1, 1, 1, alpha};
}
}  // namespace

void RateNav::OnEnable() {
  canExit = false;
  SetActiveIfPresent(thanksText, false);
  SetActiveIfPresent(closeButton, false);
  for (auto& star : starLst) SetStarAlpha(star, 0);
  if (auto* box = content.get()) PopIn(*box, 0.5f, 1.1f, 0.3f, 0.1f);
}

void RateNav::RateClick(int index) {
  PlayClickSound();
  // canExit is still false on the first tap only, so the close control grows in once and later
  // taps leave it alone.
  if (auto* close = closeButton.get(); close && !canExit) {
    close->SetActive(true);
    ink::Transform* t = &close->transform;
    t->SetLocalScale({0, 0, 0});
    ink::DOScale(*t, 1.0f, 0.2f);
  }
  canExit = true;
  // Index 2 lights stars 0 to 2 and blanks 3 and 4, so a lower second choice dims the stars above
  // it.
  for (int i = 0; i < static_cast<int>(starLst.size()); ++i) SetStarAlpha(starLst[static_cast<size_t>(i)], i <= index ? 1.0f : 0.0f);
  if (index == kTopStar) {
    ink::Platform::OpenURL("market://details?id=" + ink::Platform::ApplicationIdentifier());
    // Setting::OnEnable looks for the presence of this key, whatever its value, to hide its rate
    // button.
    ink::Prefs::SetInt(Data::SHOW_RATE, 1);
  } else {
    SetActiveIfPresent(thanksText, true);
  }
}

void RateNav::OnPointerClick(const ink::PointerEventData& event) {
  if (canExit && event.pointerCurrentRaycast.get() == gameObject()) Exit();
}

void RateNav::Exit() {
  PlayClickSound();
  // Lets the tween's end find out whether the popup still exists.
  ink::Ref<ink::GameObject> self(gameObject());
  if (auto* box = content.get()) {
    ink::DOKill(box);  // the pop-in, when closed at once
    ink::DOScale(box->transform, 0.5f, 0.15f).OnComplete([self] { SetActiveIfPresent(self, false); });
  } else {
    gameObject()->SetActive(false);
  }
}
