/*
 * Builds the JSON entry of a newly placed object from a fixed table of recipes and enters its name
 * in the lists that refer to it. The table sets the palette's order; NewEntry looks a prefab up in
 * it, then fills in what depends on the level or on the new name. NewEntry only reads the level
 * and Register is the step that changes it, so placing a dog or a hive takes both.
 */
#include "app/edit/edit_palette.h"

#include <algorithm>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

struct Recipe {
  PaletteItem item;
  Json components;  // the level fields the campaign sets on it
  Json scale;       // null: the template's own size
  float rotation = 0;
};

// Gives an array of one object, such as [{"type": "Player", "lvController": "."}]; the innermost
// braces are key and value pairs.
Json LevelLink(const char* type) { return Json::array({{{"type", type}, {"lvController", "."}}}); }

// Built once on first use and constant from then on, so the pointers Find hands out stay valid.
// BlackHole, Chaser and Teleport have empty components here because NewEntry writes theirs.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r;
    r.push_back({{"Dog", "Dog"}, LevelLink("Player"), nullptr});
    r.push_back({{"Hive", "Hive"}, LevelLink("BeeSpawnerController"), nullptr});
    r.push_back({{"Bomb", "Bomb"}, LevelLink("BombController"), nullptr});
    r.push_back({{"Spike", "Spike"}, LevelLink("SpikeController"), nullptr, 180});
    r.push_back({{"Spider", "Spider"}, LevelLink("SpiderController"), nullptr});
    r.push_back({{"Box", "Crate"}, LevelLink("BoxController"), nullptr});
    r.push_back({{"Fan", "Fan"}, Json::array({{{"type", "FanController"}, {"force", {-10, 0}}, {"lvController", "."}}}),
                 nullptr, 90});
    r.push_back({{"BlackHole", "Black hole"}, Json::array(), nullptr});
    r.push_back({{"Chaser", "Chaser"}, Json::array(), nullptr});
    r.push_back({{"Teleport", "Portal pair"}, Json::array(), nullptr});
    r.push_back({{"Forbid", "No-draw zone"}, LevelLink("ForbidController"), Json::array({1.8, 0.9, 1})});
    r.push_back({{"Ice", "Ice"}, Json::array(), Json::array({1.3, 1, 1})});
    r.push_back({{"Water", "Water"}, Json::array(), Json::array({2.8, 1.6, 1})});
    r.push_back({{"Ground", "Ground"}, Json::array(), Json::array({3, 2, 1})});
    r.push_back({{"GroundShape", "Ground shape"}, Json::array(), nullptr});
    r.push_back({{"Platform", "Platform"}, Json::array(), Json::array({2, 0.5, 1})});
    r.push_back({{"Wall", "Wall"}, Json::array(), Json::array({1, 3, 1})});
    r.push_back({{"Plank", "Plank"}, Json::array(), Json::array({1.5, 0.3, 1})});
    return r;
  }();
  return recipes;
}

const Recipe* Find(const std::string& prefab) {
  for (const Recipe& r : Recipes())
    if (r.item.prefab == prefab) return &r;
  return nullptr;
}

// The names of the level's objects made from `prefab`, in file order.
std::vector<std::string> NamesOf(const Json& level, const std::string& prefab) {
  // Only direct children of the level are searched, and one without a name is listed under its
  // prefab's.
  std::vector<std::string> names;
  if (level.contains("children"))
    for (const Json& c : level["children"])
      if (PrefabOf(c) == prefab) names.push_back(c.value("name", prefab));
  return names;
}

// A missing list arrives as null, because the caller's [] creates the key, and is made an array
// first. A name already listed is not added twice.
void AddName(Json& list, const std::string& name) {
  if (!list.is_array()) list = Json::array();
  if (std::find(list.begin(), list.end(), Json(name)) == list.end()) list.push_back(name);
}

}  // namespace

const std::vector<PaletteItem>& Palette() {
  static const std::vector<PaletteItem> items = [] {
    std::vector<PaletteItem> out;
    for (const Recipe& r : Recipes()) out.push_back(r.item);
    return out;
  }();
  return items;
}

// The first match wins. The pointer leads into `entry` and holds only until its components array
// grows or is replaced.
Json* ComponentOf(Json& entry, const std::string& type) {
  if (!entry.contains("components")) return nullptr;
  for (Json& c : entry["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

std::string PrefabOf(const Json& entry) {
  const std::string t = entry.is_object() ? entry.value("template", "") : "";
  // rfind from position 0 tests the prefix alone, and 8 is the length of "Prefabs/": "Prefabs/Dog"
  // gives "Dog".
  return t.rfind("Prefabs/", 0) == 0 ? t.substr(8) : "";
}

std::optional<std::string> NewEntry(const std::string& prefab, const std::string& name, ink::Vec2 at,
                                    const Json& level, Json& entry) {
  const Recipe* r = Find(prefab);
  if (!r) {
    std::string list;
    for (const PaletteItem& p : Palette()) list += (list.empty() ? "" : ", ") + p.prefab;
    return "\"" + prefab + "\" is not an object the editor places (" + list + ")";
  }
  const std::vector<std::string> dogs = NamesOf(level, "Dog");
  // Use `entry` only when nullopt comes back: the chaser's refusal below happens after this
  // assignment.
  entry = Json{{"template", "Prefabs/" + prefab}, {"name", name}, {"position", {at.x, at.y}}};
  if (r->rotation != 0) entry["rotation"] = r->rotation;
  if (!r->scale.is_null()) entry["scale"] = r->scale;
  Json components = r->components;
  if (prefab == "BlackHole")
    components = Json::array({{{"type", "BlackHoleController"}, {"dogs", dogs}, {"lvController", "."}}});
  if (prefab == "Chaser") {
    if (dogs.empty()) return std::string("a chaser hunts a dog: place a dog first");
    components = Json::array({{{"type", "MoveFollowTargetX"}, {"target", dogs.front()}, {"lvController", "."}}});
  }
  if (prefab == "Teleport") {
    // endPos must match the child's name below: a portal named "A" points at "A/Exit". The exit's
    // position is relative, so a portal at (1, 0) has its exit at (3.5, 0).
    components = Json::array({{{"type", "Teleport"}, {"endPos", name + "/Exit"}}});
    entry["children"] = Json::array(
        {{{"template", "Prefabs/TeleportExit"}, {"name", "Exit"}, {"position", {2.5, 0}}}});
  }
  if (!components.empty()) entry["components"] = components;
  return std::nullopt;
}

void Register(const std::string& prefab, const std::string& name, Json& level) {
  // This pointer stays good through the function because no key is added to the level itself;
  // ordered_json keeps keys in a vector, so a new one could move the components.
  Json* controller = ComponentOf(level, "LevelController");
  if (prefab == "Dog") {
    if (controller) AddName((*controller)["player"], name);
    if (level.contains("children"))
      for (Json& c : level["children"])
        if (Json* hole = ComponentOf(c, "BlackHoleController")) AddName((*hole)["dogs"], name);
  }
  if (prefab == "Hive" && controller) AddName((*controller)["beeSpawnLst"], name);
}

}  // namespace app
