/*
 * Merges two change sets; a later erase-all makes every earlier change moot.
 */
#include "engine/store/store_changes.h"

namespace ink {

void StoreChanges::Append(StoreChanges later) {
  if (later.eraseAllFirst) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.keys) keys[key] = std::move(value);
}

}  // namespace ink
