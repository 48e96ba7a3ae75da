// What a store holds under a key, and a set of changes to save together.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace ink {

// A value of another type found in a file (a real number or bytes put there by hand): the
// key exists, every read of it answers the default, and it is kept as it is.
struct ForeignValue {
  bool operator==(const ForeignValue&) const = default;
};
using StoreValue = std::variant<int, std::string, ForeignValue>;

// The net effect of writes made one after another: optionally erase everything first,
// then each key set to its last value or deleted. Saving a whole set in one transaction
// leaves the same values as the writes would one by one, and keeps a step whole.
struct StoreChanges {
  bool eraseAllFirst = false;
  std::map<std::string, std::optional<StoreValue>> keys;  // nullopt: deleted

  bool empty() const { return !eraseAllFirst && keys.empty(); }
  void Set(const std::string& key, StoreValue value) { keys[key] = std::move(value); }
  void Delete(const std::string& key) { keys[key] = std::nullopt; }
  void EraseAll() {
    eraseAllFirst = true;
    keys.clear();
  }
  // Adds `later`, made after these: its writes win.
  void Append(StoreChanges later);
};

}  // namespace ink
