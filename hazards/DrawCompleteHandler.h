// A handler a level object keeps on its level controller's draw-complete list: added
// when it wakes, removed again when it is destroyed, and safe to run after the owner is
// gone.
#pragma once

#include <functional>

#include "core/CallbackList.h"
#include "core/LevelController.h"
#include "engine/core/object.h"

class DrawCompleteHandler {
 public:
  // Appends `fn` (called with the live owner) to `lv`'s list; nothing without `lv`.
  template <class T>
  void Add(LevelController* lv, T* owner, std::function<void(T&)> fn) {
    Remove();
    if (!lv) return;
    ink::Ref<T> self = owner;
    level_ = lv;
    id_ = lv->OnDrawComplete.Add([self, fn] {
      if (T* o = self.get()) fn(*o);
    });
  }
  void Remove() {
    if (LevelController* lv = level_.get()) lv->OnDrawComplete.Remove(id_);
    level_.reset();
    id_ = 0;
  }

 private:
  ink::Ref<LevelController> level_;
  CallbackList::Id id_ = 0;
};
