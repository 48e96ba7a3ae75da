#include "meta/PopupManager.h"

INK_REGISTER(PopupManager)
void PopupManager::Reflect(ink::TypeBuilder<PopupManager>& t) {
  t.Field("content1", &PopupManager::content1)
      .Field("content2", &PopupManager::content2)
      .Field("content3", &PopupManager::content3);
}

void PopupManager::Awake() {
  for (auto* content : {&content1, &content2, &content3})
    if (auto* g = content->get()) g->SetActive(false);
}
