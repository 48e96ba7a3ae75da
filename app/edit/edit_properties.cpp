/*
 * Describes what can be edited on a level and on its objects, and checks and prints values against
 * those descriptions. Each Property carries its range, unit, default and the place its value is
 * stored, so CheckValue and ShowValue need no knowledge of single properties and work from the
 * kind alone. The level's list is fixed, while an object's list is put together from its prefab.
 * Nothing here reads or changes a stored value.
 */
#include "app/edit/edit_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/edit/edit_palette.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using K = Property::Kind;

constexpr const char* kLevelUnits = "level units";
constexpr size_t kMaxPoints = 64;

// Leaves kind at Property's own default, so other kinds wrap the result in Of, and choices and
// twin are filled in afterwards. The last three strings are holder, component and field in that
// order; swapped, they would still compile.
Property Number(std::string key, std::string label, std::string unit, double min, double max, std::string holder,
                std::string component, std::string field, Json byDefault) {
  Property p;
  p.key = std::move(key), p.label = std::move(label), p.unit = std::move(unit);
  p.min = min, p.max = max, p.holder = std::move(holder), p.component = std::move(component);
  p.field = std::move(field), p.byDefault = std::move(byDefault);
  return p;
}

Property Of(Property p, K kind) {
  p.kind = kind;
  return p;
}

// %g keeps six significant digits and drops trailing zeros: 0.05 gives "0.05", 20.0 gives "20" and
// 0.1234567 gives "0.123457".
std::string Format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Both ends count as inside: with -20 to 20, 20 passes and 20.01 does not. The type test comes
// first because true, a string or null is not a number here.
bool InRange(const Property& p, const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && d >= p.min && d <= p.max;
}

// Gives four properties, an end and a time for each axis, with keys such as "MoveX.endValue".
// ObjectProperties adds them to every object, whatever its prefab.
std::vector<Property> Movers() {
  std::vector<Property> out;
  for (const char* axis : {"MoveX", "MoveY"}) {
    const std::string a = axis, which = a == "MoveX" ? "x" : "y";
    out.push_back(Number(a + ".endValue", "Mover: far end (" + which + ")", "world units", -20, 20, "", a, "endValue", 0));
    out.push_back(Number(a + ".time", "Mover: one way", "s", 0.1, 20, "", a, "time", 1));
  }
  return out;
}

}  // namespace

// Built once and never changed, so a pointer FindProperty returns into this list stays valid.
const std::vector<Property>& LevelProperties() {
  static const std::vector<Property> list = [] {
    std::vector<Property> l;
    l.push_back(Number("LineLenghLimit", "Ink that empties the bar", "world units", 1, 40, ".", "LevelController",
                       "LineLenghLimit", 10));
    // The key and the stored field differ here: lookups and messages use "inkBudget", while the
    // field is "lenghLimit".
    l.push_back(Number("inkBudget", "Ink budget (0: none)", "world units", 0, 40, "DrawingManager", "DrawingManager",
                       "lenghLimit", 0));
    l.push_back(Number("countOfBeePerBeehive", "Bees per hive", "bees", 1, 40, ".", "LevelController",
                       "countOfBeePerBeehive", 8));
    // The zero range is only a filler: CheckValue does not look at min and max for flags and
    // choices.
    l.push_back(Of(Number("isPlayerFreezeAfterDraw", "Dogs released after drawing", "", 0, 0, ".", "LevelController",
                          "isPlayerFreezeAfterDraw", true),
                   K::Flag));
    Property camera = Of(Number("camera", "Camera", "", 0, 0, "", "", "", "fixed"), K::Choice);
    camera.choices = {"fixed", "follow"};
    l.push_back(camera);
    Property stroke = Of(Number("colliderType", "Stroke body", "", 0, 0, "DrawingManager", "DrawingManager",
                                "colliderType", "Polygon_Collider"),
                         K::Choice);
    stroke.choices = {"Polygon_Collider", "Edge_Collider"};
    l.push_back(stroke);
    Property overlap = Of(Number("overlapHandling", "Stroke meeting things", "", 0, 0, "DrawingManager",
                                 "DrawingManager", "overlapHandling", "Follow_The_Edge"),
                          K::Choice);
    overlap.choices = {"Follow_The_Edge", "Cut_After_Collision", "None"};
    l.push_back(overlap);
    l.push_back(Of(Number("fixedPosition", "Fixed strokes", "", 0, 0, "DrawingManager", "DrawingManager",
                          "fixedPosition", false),
                   K::Flag));
    l.push_back(Number("lifeTime", "Stroke lifetime (0: for ever)", "s", 0, 60, "DrawingManager", "DrawingManager",
                       "lifeTime", 0));
    return l;
  }();
  return list;
}

std::vector<Property> ObjectProperties(const Json& entry) {
  std::vector<Property> out;
  out.push_back(Of(Number("position", "Position", kLevelUnits, -20, 20, "", "", "", Json::array({0, 0})), K::Pair));
  out.push_back(Number("rotation", "Rotation", "degrees", -360, 360, "", "", "", 0));
  // The lower end refuses zero and negative sizes. The value is x and y only, although the
  // palette's entries write a third number; CheckValue refuses an array of three.
  out.push_back(Of(Number("scale", "Size", "times", 0.05, 20, "", "", "", Json::array({1, 1})), K::Pair));
  const std::string prefab = PrefabOf(entry);
  if (prefab == "Fan")
    out.push_back(Of(Number("FanController.force", "Wind", "force", -100, 100, "", "FanController", "force",
                            Json::array({-10, 0})),
                     K::Pair));
  if (prefab == "GroundShape") {
    // The default outline is a rectangle 3 wide and 1 high, centred on the object's origin.
    Property shape = Of(Number("points", "Outline", kLevelUnits, -20, 20, "", "PolygonRenderer", "points",
                               Json::parse("[[-1.5, -0.5], [1.5, -0.5], [1.5, 0.5], [-1.5, 0.5]]")),
                        K::Points);
    shape.twin = "PolygonCollider2D";
    out.push_back(shape);
  }
  if (prefab == "Box" || prefab == "Plank")
    out.push_back(Number("Rigidbody2D.mass", "Mass", "kg", 0.1, 50, "", "Rigidbody2D", "mass", 1));
  for (Property& p : Movers()) out.push_back(std::move(p));
  return out;
}

// The result points into `list`, so the list must outlive it. That matters with ObjectProperties,
// which returns a new vector on each call; pass a named one, not the call itself.
const Property* FindProperty(const std::vector<Property>& list, const std::string& key) {
  for (const Property& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

std::optional<std::string> CheckValue(const Property& p, const Json& value) {
  // Used by the number, pair and points messages: the mover's time gives "MoveX.time is a number
  // from 0.1 to 20 s".
  const std::string range = "from " + Format(p.min) + " to " + Format(p.max) + (p.unit.empty() ? "" : " " + p.unit);
  switch (p.kind) {
    case K::Number:
      if (!InRange(p, value)) return p.key + " is a number " + range;
      return std::nullopt;
    case K::Pair:
      // The order of the tests matters: the array and its size are checked before the elements are
      // read, as indexing a constant array past its end is undefined.
      if (!value.is_array() || value.size() != 2 || !InRange(p, value[0]) || !InRange(p, value[1]))
        return p.key + " is a pair [x, y] of numbers " + range;
      return std::nullopt;
    case K::Flag:
      if (!value.is_boolean()) return p.key + " is true or false";
      return std::nullopt;
    case K::Points:
      // Each point must itself be a pair with both numbers in range, so one bad point refuses the
      // whole list.
      if (!value.is_array() || value.size() < 3 || value.size() > kMaxPoints ||
          !std::all_of(value.begin(), value.end(), [&](const Json& q) {
            return q.is_array() && q.size() == 2 && InRange(p, q[0]) && InRange(p, q[1]);
          }))
        return p.key + " is a list of 3 to " + std::to_string(kMaxPoints) + " points [x, y], each number " + range;
      return std::nullopt;
    case K::Choice:
      // The type is tested first because get<std::string>() throws on anything but a string. The
      // match is exact, including case.
      if (!value.is_string() || std::find(p.choices.begin(), p.choices.end(), value.get<std::string>()) == p.choices.end()) {
        std::string list;
        for (const auto& c : p.choices) list += (list.empty() ? "" : ", ") + c;
        return p.key + " is one of " + list;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

// For display only: it does not validate, and Format rounds, so the text should not be read back
// as the value. A fan's default wind shows as "-10, 0 force", a flag as "yes" or "no" without a
// unit, and an outline only as its number of points.
std::string ShowValue(const Property& p, const Json& value) {
  std::string text;
  if (p.kind == K::Points) return std::to_string(value.size()) + " points (drag them; N adds one, X removes one)";
  if (value.is_array()) {
    // Elements that are not numbers are shown as raw JSON, since get<double>() would throw on a
    // string.
    for (const Json& v : value) text += (text.empty() ? "" : ", ") + (v.is_number() ? Format(v.get<double>()) : v.dump());
  } else if (value.is_number()) {
    text = Format(value.get<double>());
  } else if (value.is_boolean()) {
    text = value.get<bool>() ? "yes" : "no";
  } else if (value.is_string()) {
    text = value.get<std::string>();
  }
  return p.unit.empty() || value.is_boolean() ? text : text + " " + p.unit;
}

}  // namespace app
