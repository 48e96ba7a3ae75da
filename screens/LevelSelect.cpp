#include "screens/LevelSelect.h"

#include "audio/SoundController.h"
#include "vocabulary/Data.h"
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
      .Field("previosButton", &LevelSelect::previosButton)
      .Field("nextButton", &LevelSelect::nextButton)
      .Field("pageTxt", &LevelSelect::pageTxt)
      .Field("mPageNumber", &LevelSelect::mPageNumber)
      .Method("CallInit", &LevelSelect::CallInit)
      .Method("NextClick", &LevelSelect::NextClick)
      .Method("PreviosClick", &LevelSelect::PreviosClick);
}

namespace {
void Click() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
}
void SetInteractable(const ink::Ref<ink::Button>& button, bool on) {
  if (auto* b = button.get()) b->interactable = on;
}
}  // namespace

void LevelSelect::Awake() {
  lvButton.clear();
  if (auto* c = content.get())
    for (int i = 0; i < c->transform.childCount(); ++i)
      if (auto* b = c->transform.GetChild(i)->gameObject()->GetComponent<LevelButton>()) lvButton.emplace_back(b);
  mPageIndex = 0;
  if (!ink::Prefs::HasKey(Data::LevelKey(0))) ink::Prefs::SetInt(Data::LevelKey(0), 0);
}

void LevelSelect::OnEnable() { Init(mPageIndex); }

std::shared_ptr<ink::Sprite> LevelSelect::GetSprite(int index) const {
  return index >= 0 && static_cast<size_t>(index) < previewSpr.size() ? previewSpr[static_cast<size_t>(index)]
                                                                       : nullptr;
}

void LevelSelect::Init(int page) {
  SetInteractable(nextButton, page != mPageNumber - 1);
  SetInteractable(previosButton, page != 0);
  if (auto* label = pageTxt.get()) label->text = std::to_string(page + 1) + " / " + std::to_string(mPageNumber);
  mPreviewQueue.clear();
  auto* nav = UINavigation::Instance.get();
  const bool testMode = nav && nav->IstestMode;
  for (size_t i = 0; i < lvButton.size(); ++i) {
    auto* button = lvButton[i].get();
    if (!button) continue;
    const int n = page * kButtonsPerPage + static_cast<int>(i);
    const std::string key = Data::LevelKey(n);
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
  if (mPageIndex + 1 <= mPageNumber - 1) ++mPageIndex;
  Init(mPageIndex);
}

void LevelSelect::PreviosClick() {
  Click();
  if (mPageIndex - 1 >= 0) --mPageIndex;
  Init(mPageIndex);
}

void LevelSelect::RequestPreview(LevelButton* button) { mPreviewQueue.emplace_back(button); }

void LevelSelect::Update() {
  while (!mPreviewQueue.empty()) {
    ink::Ref<LevelButton> next = mPreviewQueue.front();
    mPreviewQueue.pop_front();
    if (auto* b = next.get()) {
      b->ShowPreview(true);
      return;  // one a frame
    }
  }
}
