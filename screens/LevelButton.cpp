/*
 * Fills one reusable grid button for either a campaign level or a player's level file, and `file`
 * being empty is what tells the two apart. Both Init calls end in Show, which takes a preview
 * already in memory or asks the LevelSelect to have one drawn later. A tap goes to the navigator,
 * or to a refusal while the level is locked.
 */
#include "screens/LevelButton.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "vocabulary/MyLevels.h"
#include "vocabulary/Refusal.h"
#include "engine/store/prefs.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "screens/LevelPreviews.h"
#include "screens/LevelSelect.h"
#include "screens/LitStar.h"
#include "screens/UINavigation.h"

INK_REGISTER(LevelButton)
void LevelButton::Reflect(ink::TypeBuilder<LevelButton>& t) {
  t.Field("lockLvImg", &LevelButton::lockLvImg)
      .Field("unLockLvImg", &LevelButton::unLockLvImg)
      .Field("avatar", &LevelButton::avatar)
      .Field("levelNumTxt", &LevelButton::levelNumTxt)
      .Field("stars", &LevelButton::stars)
      .Field("lockStar", &LevelButton::lockStar)
      .Field("openStar", &LevelButton::openStar)
      .Field("prevewImg", &LevelButton::previewImg)
      .Method("SelectedLevel", &LevelButton::SelectedLevel)
      .Method("RefuseLocked", &LevelButton::RefuseLocked);
}

namespace {
void SetPicture(ink::GameObject* slot, const std::shared_ptr<ink::Sprite>& sprite) {
  if (auto* image = slot ? slot->GetComponent<ink::Image>() : nullptr) image->sprite = sprite;
}
}  // namespace

void LevelButton::Init(LevelSelect* owner, int levelIndex, bool isUnlock, int star) {
  level = levelIndex;
  // The same button may have shown a player's file before; a name left here would make the preview
  // and the tap use that file.
  file.clear();
  Show(owner, "LV" + std::to_string(level + 1), isUnlock, star);
}

void LevelButton::InitFile(LevelSelect* owner, const std::string& levelFile, int star) {
  level = 0;
  file = levelFile;
  Show(owner, MyLevels::Title(levelFile), true, star);
}

void LevelButton::Show(LevelSelect* owner, const std::string& text, bool isUnlock, int star) {
  levelSelect = owner;
  if (auto* label = levelNumTxt.get()) label->text = text;
  // A locked level becomes -1 whatever `star` says, which is the value ShowStars reads as locked.
  ShowStars(isUnlock ? star : -1);
  if (auto* button = GetComponent<ink::Button>()) button->interactable = isUnlock;
  if (auto* face = avatar.get()) face->sprite = isUnlock ? unLockLvImg : lockLvImg;
  if (isUnlock && !ShowPreview(false)) {
    // Drawn on a later frame; until then no stale picture of another level shows.
    if (auto* p = previewImg.get()) p->gameObject()->SetActive(false);
    if (owner) owner->RequestPreview(this);
  }
}

void LevelButton::ShowStars(int star) {
  for (size_t k = 0; k < stars.size(); ++k) {
    ink::GameObject* slot = stars[k].get();
    SetPicture(slot, star < 0 ? lockStar : openStar);
    // Slot k lights from k + 1 stars on: with 2 stars, slots 0 and 1 are lit and slot 2 is not;
    // with -1 or 0 none is.
    if (auto* lit = LitStar(slot)) lit->SetActive(star >= static_cast<int>(k) + 1);
  }
  if (star < 0)
    if (auto* p = previewImg.get()) p->gameObject()->SetActive(false);
}

bool LevelButton::ShowPreview(bool draw) {
  auto* picture = previewImg.get();
  // True tells the caller there is nothing left to do, so a button without a picture slot does not
  // queue for a drawing.
  if (!picture) return true;  // nothing to show it on
  const LevelSource source = file.empty() ? LevelSource::Campaign(level) : LevelSource::File(file);
  // Ready only looks in memory and is cheap enough for filling a whole page; Make may read a file
  // or draw the level.
  auto texture = draw ? LevelPreviews::Make(source) : LevelPreviews::Ready(source);
  if (!texture) return false;
  picture->texture = texture;
  picture->gameObject()->SetActive(true);
  return true;
}

void LevelButton::SelectedLevel() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
  auto* nav = UINavigation::Instance.get();
  if (!nav) return;
  if (file.empty())
    nav->LevelSelected(level);
  else
    nav->LevelFileSelected(file);
}

void LevelButton::RefuseLocked() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
  // The nearest open level before this one is the win that unlocks the next.
  int open = level - 1;
  while (open > 0 && !ink::Prefs::HasKey(Data::LevelKey(open))) --open;
  Refuse("Win level " + std::to_string(std::max(open, 0) + 1) + " first", gameObject());
}
