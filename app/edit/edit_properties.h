// The fields of a level and of its objects that the editor shows and sets, with their
// ranges and units. Each names where the template keeps it: the object's pose, or a
// field of one of its components (the level's own settings sit on the root's
// LevelController and on the DrawingManager object).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Property {
  enum class Kind { Number, Flag, Pair, Choice, Points };
  std::string key;    // what a script names: "position", "LineLenghLimit", "MoveX.time"...
  std::string label;  // what the panel shows
  std::string unit;
  Kind kind = Kind::Number;
  double min = 0, max = 0;           // a number, or each number of a pair or of a point
  std::vector<std::string> choices;  // Choice
  std::string holder;     // the level's object holding it: "" the selected one, "." the root, or a name
  std::string component;  // empty: the pose key `key` of the entry itself
  std::string field;
  std::string twin;  // a second component given the same value (a shape's collider)
  nlohmann::ordered_json byDefault;  // what an entry without the field holds
};

// The level's own settings.
const std::vector<Property>& LevelProperties();
// An object's: its pose, then what its template and components expose (a fan's force,
// a mover's track and speed...); a mover can be given to any object.
std::vector<Property> ObjectProperties(const nlohmann::ordered_json& entry);
// The property `key` among `list`, or null.
const Property* FindProperty(const std::vector<Property>& list, const std::string& key);
// Why `value` does not fit `p` ("LineLenghLimit is a number from 1 to 40 (world units of ink)").
std::optional<std::string> CheckValue(const Property& p, const nlohmann::ordered_json& value);
// The value as the panel shows it: "8.5 world units of ink".
std::string ShowValue(const Property& p, const nlohmann::ordered_json& value);

}  // namespace app
