/*
 * Shows one page of levels at a time on a fixed set of buttons, switching between the campaign and
 * the player's own files. Every change of page or list goes through Init, which clamps the page,
 * sets the controls and refills the buttons. Buttons lacking a preview queue themselves during
 * that refill, and Update then draws the queue down one picture a frame.
 */
#include "screens/LevelSelect.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "vocabulary/MyLevels.h"
#include "engine/render/sprite.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/LevelButton.h"
#include "screens/UINavigation.h"

INK_REGISTER(LevelSelect)
void LevelSelect::Reflect(ink::TypeBuilder<LevelSelect>& t) {
  t.Field("content", &LevelSelect::content)
      .Field("previewSpr", &LevelSelect::previewSpr)
      .Field("previosButton", &LevelSelect::previousButton)
      .Field("nextButton", &LevelSelect::nextButton)
      .Field("pageTxt", &LevelSelect::pageTxt)
      .Field("titleTxt", &LevelSelect::titleTxt)
      .Field("switchTxt", &LevelSelect::switchTxt)
      .Field("emptyTxt", &LevelSelect::emptyTxt)
      .Field("mPageNumber", &LevelSelect::pageNumber)
      .Method("CallInit", &LevelSelect::CallInit)
      .Method("NextClick", &LevelSelect::NextClick)
      .Method("PreviosClick", &LevelSelect::PreviousClick)
      .Method("MyLevelsClick", &LevelSelect::MyLevelsClick);
}

namespace {
void Click() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
}
void SetInteractable(const ink::Ref<ink::Button>& button, bool on) {
  if (auto* b = button.get()) b->interactable = on;
}
void SetLabel(const ink::Ref<ink::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}
}  // namespace

void LevelSelect::Awake() {
  lvButton.clear();
  if (auto* c = content.get())
    for (int i = 0; i < c->transform.childCount(); ++i)
      if (auto* b = c->transform.GetChild(i)->gameObject()->GetComponent<LevelButton>()) lvButton.emplace_back(b);
  pageIndex = 0;
  // The key's presence is what opens a level, so the first one gets a key with 0 stars; an
  // existing star count is left alone.
  if (!ink::Prefs::HasKey(Data::LevelKey(0))) ink::Prefs::SetInt(Data::LevelKey(0), 0);
}

// Each list remembers its own page, so showing the screen again returns to where the player was.
void LevelSelect::OnEnable() { Init(showMyLevels ? myPageIndex_ : pageIndex); }

std::shared_ptr<ink::Sprite> LevelSelect::GetSprite(int index) const {
  return index >= 0 && static_cast<size_t>(index) < previewSpr.size() ? previewSpr[static_cast<size_t>(index)]
                                                                       : nullptr;
}

int LevelSelect::PageCount() const {
  if (!showMyLevels) return pageNumber;
  // Rounds up: if a page held 10 buttons, 21 files would give (21 + 9) / 10 = 3 pages. No files
  // still gives one page, which keeps the clamp in Init valid.
  return std::max(1, static_cast<int>((myLevels_.size() + kButtonsPerPage - 1) / kButtonsPerPage));
}

void LevelSelect::Init(int page) {
  // Listed afresh on each call and before the clamp, because the list may have shrunk since the
  // page was remembered.
  if (showMyLevels) myLevels_ = MyLevels::List();
  page = std::clamp(page, 0, PageCount() - 1);
  (showMyLevels ? myPageIndex_ : pageIndex) = page;
  SetInteractable(nextButton, page != PageCount() - 1);
  SetInteractable(previousButton, page != 0);
  SetLabel(pageTxt, std::to_string(page + 1) + " / " + std::to_string(PageCount()));
  SetLabel(titleTxt, showMyLevels ? "MY LEVELS" : "SELECT LEVEL");
  SetLabel(switchTxt, showMyLevels ? "CAMPAIGN" : "MY LEVELS");
  if (auto* empty = emptyTxt.get()) empty->gameObject()->SetActive(showMyLevels && myLevels_.empty());
  // Must come before the buttons are filled: they add their requests during the loop below, and
  // requests of the previous page are no longer wanted.
  previewQueue_.clear();
  auto* nav = UINavigation::Instance.get();
  const bool testMode = nav && nav->isTestMode;
  for (size_t i = 0; i < lvButton.size(); ++i) {
    auto* button = lvButton[i].get();
    if (!button) continue;
    // The level's index across all pages: button 3 of page 2 is 2 * kButtonsPerPage + 3, counting
    // from 0.
    const int n = page * kButtonsPerPage + static_cast<int>(i);
    if (showMyLevels) {
      const bool shown = static_cast<size_t>(n) < myLevels_.size();
      button->gameObject()->SetActive(shown);
      if (shown) {
        const std::string& file = myLevels_[static_cast<size_t>(n)];
        button->InitFile(this, file, ink::Prefs::GetInt(MyLevels::StarsKey(file), 0));
      }
      continue;
    }
    // The last page of the player's levels may have hidden this button.
    button->gameObject()->SetActive(true);
    const std::string key = Data::LevelKey(n);
    // Presence of the key decides whether the level is open; its value is only the stars, so 0
    // still means open. Test mode opens the rest without storing anything.
    if (ink::Prefs::HasKey(key))
      button->Init(this, n, true, ink::Prefs::GetInt(key, 0));
    else if (testMode)
      button->Init(this, n, true, 0);
    else
      button->Init(this, n, false, -1);
  }
}

void LevelSelect::NextClick() {
  Click();
  const int page = showMyLevels ? myPageIndex_ : pageIndex;
  Init(page + 1 <= PageCount() - 1 ? page + 1 : page);
}

void LevelSelect::PreviousClick() {
  Click();
  const int page = showMyLevels ? myPageIndex_ : pageIndex;
  Init(page - 1 >= 0 ? page - 1 : page);
}

void LevelSelect::MyLevelsClick() {
  Click();
  // The page is picked after the flip, so it belongs to the list being switched to.
  showMyLevels = !showMyLevels;
  Init(showMyLevels ? myPageIndex_ : pageIndex);
}

void LevelSelect::RequestPreview(LevelButton* button) { previewQueue_.emplace_back(button); }

void LevelSelect::Update() {
  // Buttons that no longer exist are skipped within the same frame; the first live one ends the
  // loop. A preview that cannot be drawn is not queued again until the page is next filled.
  while (!previewQueue_.empty()) {
    ink::Ref<LevelButton> next = previewQueue_.front();
    previewQueue_.pop_front();
    if (auto* b = next.get()) {
      b->ShowPreview(true);
      return;  // one a frame
    }
  }
}
