/*
 * Turns an Escape press into one call of the binding that shares its index with the first active
 * screen, so the order of `screens` decides which one answers.
 */
#include "screens/BackKey.h"

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/input/input_service.h"
#include "screens/UINavigation.h"

INK_REGISTER(BackKey)
void BackKey::Reflect(ink::TypeBuilder<BackKey>& t) {
  t.Field("screens", &BackKey::screens).Field("backs", &BackKey::backs);
}

BackKey::BackKey() = default;
BackKey::~BackKey() = default;

void BackKey::Update() {
  if (ink::Input::GetKeyDown(ink::KeyCode::Escape)) Back();
}

bool BackKey::Back() {
  if (auto* nav = UINavigation::Instance.get(); nav && nav->multiTouch) return false;
  // A full-screen overlay (an ad) holds the input: the screens behind it stay put.
  if (ink::Engine::Current().Service<ink::InputService>().pointerCaptured()) return false;
  for (size_t i = 0; i < screens.size(); ++i) {
    auto* screen = screens[i].get();
    if (!screen || !screen->activeInHierarchy()) continue;
    // True here means the key is used up although nothing ran: an index past the end of `backs`
    // counts the same as an empty method.
    if (i >= backs.size() || backs[i].method.empty()) return true;
    return backs[i].Invoke();
  }
  return false;
}
