/*
 * Holds a level template as a JSON tree and edits it for the level editor. Each edit works on a
 * copy of the tree: a refusal returns its reason and leaves the document as it was, and a success
 * goes through Commit(), which stores the whole tree as one undo step. Objects are addressed by
 * path ("Dog", "Teleport/Exit"); Entry() lets through just the listed ones, while MutableEntry()
 * also reaches the fixed parts. The loader judges the text when a level is opened and again before
 * it is saved.
 */
#include "app/edit/edit_document.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/edit/edit_palette.h"
#include "app/level_run.h"
#include "app/verify/verify_level.h"
#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/services/data_files.h"
#include "flow/LevelTemplate.h"
#include "vocabulary/LevelSource.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The campaign's templates are written with one space of indent a level.
constexpr int kTemplateIndent = 1;
// A level is played at this scale: level units times it are world units.
constexpr float kLevelScale = 0.8f;
// The bar keeps three stars while a third of it is left; a little over three times the
// proven stroke's ink leaves it some slack.
constexpr float kInkPerProvenInk = 3.2f;
// Counts stored states, the current one included, so 500 states give at most 499 steps back.
constexpr size_t kMaxHistory = 500;
constexpr float kDuplicateOffset = 0.6f;

// The level's fixed parts: every level has them and none is placed or removed.
const std::set<std::string>& FixedParts() {
  // Objects() leaves these names out, so the edits that go through Entry() refuse them. Set() and
  // ApplyProof() reach them with MutableEntry() instead.
  static const std::set<std::string> names = {"Backdrop", "DrawingManager", "Tip", "Hint", "FollowCamera"};
  return names;
}

// The first child of that name wins. The pointer goes into the children array, so inserting or
// erasing a child there makes it stale.
Json* FindChild(Json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (Json& c : node["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

const Json* ComponentOf(const Json& entry, const std::string& type) {
  // The qualified name picks the overload for a mutable node; a plain ComponentOf here would find
  // this very function and recurse without end.
  return ::app::ComponentOf(const_cast<Json&>(entry), type);
}

// Three decimals keep float noise out of the template: 1.23456 becomes 1.235.
Json Round(double v) { return std::round(v * 1000.0) / 1000.0; }

// Every string in the components of `node` and its children, to look at or rewrite.
template <class F>
void ForEachReference(Json& node, F&& f) {
  // `f` also gets plain strings such as a colour, so callers compare with Names() before they act.
  // Objects inside a component, such as {"template": ...}, are not entered, so prefab paths are
  // not passed on. The second argument tells whether the string stands in a list.
  if (node.contains("components"))
    for (Json& c : node["components"])
      for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        if (value.is_string()) f(value, false);
        if (value.is_array())
          for (Json& v : value)
            if (v.is_string()) f(v, true);
      }
  if (node.contains("children"))
    for (Json& child : node["children"]) ForEachReference(child, f);
}

// The slash keeps similar names apart: "Dog" matches "Dog" and "Dog/Exit" but not "Dog2".
bool Names(const std::string& ref, const std::string& path) {
  return ref == path || ref.rfind(path + "/", 0) == 0;
}

// The names under "components" have to match the children below: "Hive", "Dog", "Hint", "Tip" and
// "DrawingManager". The JSON library turns a braced list of pairs that start with a string into an
// object, so {{"template", ...}} is an object while {"Hive"} is a list of one name. The hint's
// positions stay empty until ApplyProof() fills them.
Json BlankLevel() {
  return Json{
      {"name", "Untitled"},
      {"components",
       {{{"type", "LevelController"},
         {"LineLenghLimit", 10},
         {"countOfBeePerBeehive", 8},
         {"beeSpawnLst", {"Hive"}},
         {"ExplosionFX", {{"template", "Prefabs/Explosion"}}},
         {"borderLeft", {{"template", "Prefabs/BorderLeft"}}},
         {"borderRight", {{"template", "Prefabs/BorderRight"}}},
         {"hint", "Hint"},
         {"player", {"Dog"}},
         {"draw", "DrawingManager"}}}},
      {"children",
       {{{"name", "Backdrop"},
         {"position", {0, 0}},
         {"components",
          {{{"type", "SpriteRenderer"},
            {"sprite", "Art/Game/Backdrop"},
            {"sortingLayerName", "Background"},
            {"sortingOrder", -10}}}}},
        {{"name", "DrawingManager"},
         {"components",
          {{{"type", "DrawingManager"},
            {"path", {{"template", "Prefabs/Stroke"}}},
            {"massCenter", {{"template", "Prefabs/MassCenter"}}},
            {"mousePointer", "Tip"},
            {"layerMask", 5121},
            {"lineColor", "#ff6b6b"},
            {"widthStart", 0.2},
            {"widthEnd", 0.2},
            {"verticesDistance", 0.1},
            {"dynamicMass", true},
            {"massScale", 0.25},
            {"gravityScale", 1},
            {"tagCantDraw", "forbid,player,doge"},
            {"lvController", "."}}}}},
        {{"template", "Prefabs/Tip"},
         {"name", "Tip"},
         {"position", {0, 9}},
         {"components", {{{"type", "HingeJointDrawing"}, {"drawingMgr", "DrawingManager"}}}}},
        {{"template", "Prefabs/Dog"},
         {"name", "Dog"},
         {"position", {0, -4.65}},
         {"components", {{{"type", "Player"}, {"lvController", "."}}}}},
        {{"template", "Prefabs/Hive"},
         {"name", "Hive"},
         {"position", {1.9, 4.6}},
         {"components", {{{"type", "BeeSpawnerController"}, {"lvController", "."}}}}},
        {{"template", "Prefabs/Ground"}, {"name", "Ground"}, {"position", {0, -6.2}}, {"scale", {9.2, 2, 1}}},
        {{"name", "Hint"},
         {"components",
          {{{"type", "LineRenderer"},
            {"useWorldSpace", false},
            {"startWidth", 0.18},
            {"endWidth", 0.18},
            {"startColor", {1, 1, 1, 0.7}},
            {"endColor", {1, 1, 1, 0.7}},
            {"sortingLayerName", "FX"},
            {"positions", Json::array()}}}}}}}};
}

// The template's text checked by the loader in an engine of its own, so the running
// game's templates are left alone.
std::optional<std::string> LoaderVerdict(const std::string& text, const std::string& name) {
  ink::Engine engine;
  std::string error;
  if (!LoadLevelTemplateText(text, name, error)) return error;
  return std::nullopt;
}

std::optional<EditDocument> FromText(const std::string& text, const std::string& name, std::string& error,
                                     const std::function<std::optional<EditDocument>(Json, std::string)>& make) {
  if (auto why = LoaderVerdict(text, name)) {
    error = *why;
    return std::nullopt;
  }
  // With exceptions turned off, text that can't be parsed gives a discarded value, which is not an
  // object and so ends in the refusal below.
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    error = name + ": is not a template object";
    return std::nullopt;
  }
  return make(std::move(doc), text);
}

}  // namespace

// The opened tree is at once the document, the saved state and the first history entry, so the
// history starts with something to return to. The later members copy doc_ because the parameter
// has been moved from, which needs doc_ declared ahead of them in the class.
EditDocument::EditDocument(Json doc, std::string text, std::string file)
    : doc_(std::move(doc)), saved_(doc_), savedText_(std::move(text)), file_(std::move(file)), history_{doc_} {}

EditDocument EditDocument::Blank() {
  // A blank level was never saved: it counts as changed until it is.
  EditDocument d(BlankLevel(), "", "");
  d.saved_ = nullptr;
  return d;
}

std::optional<EditDocument> EditDocument::OpenLevel(int index, std::string& error) {
  std::string text;
  const LevelSource level = LevelSource::Campaign(index);
  if (!ReadLevelText(level, text, error)) return std::nullopt;
  // The file name stays empty because this is a copy of a campaign level; Check() then names the
  // level by its own "name". The resource path serves only the loader's messages.
  return FromText(text, ink::Resources::FilePath(level.Name()), error, [](Json doc, std::string t) {
    return std::optional<EditDocument>(EditDocument(std::move(doc), std::move(t), ""));
  });
}

std::optional<EditDocument> EditDocument::OpenFile(const std::string& file, std::string& error) {
  std::string text;
  if (!ReadLevelText(LevelSource::File(file), text, error)) return std::nullopt;
  return FromText(text, file, error, [file](Json doc, std::string t) {
    return std::optional<EditDocument>(EditDocument(std::move(doc), std::move(t), file));
  });
}

std::string EditDocument::Text() const {
  // An unchanged level gives back the exact text that was read or last saved, so its formatting
  // survives. A blank level has no such text and is written out from the tree.
  if (!Modified() && !savedText_.empty()) return savedText_;
  return doc_.dump(kTemplateIndent) + "\n";
}

EditDocument::Error EditDocument::Check() const { return LoaderVerdict(Text(), file_.empty() ? doc_.value("name", "level") : file_); }

std::vector<std::string> EditDocument::Objects() const {
  std::vector<std::string> out;
  if (!doc_.contains("children")) return out;
  for (const Json& c : doc_["children"]) {
    const std::string name = c.value("name", "");
    if (name.empty() || FixedParts().count(name)) continue;
    out.push_back(name);
    // A portal's exit is a child of the portal, yet it is listed as an object of its own, as
    // "Teleport/Exit", so it can be selected and moved separately. Other nested children are not
    // listed.
    if (::app::PrefabOf(c) == "Teleport" && c.contains("children"))
      for (const Json& exit : c["children"])
        if (exit.value("name", "") == "Exit") out.push_back(name + "/Exit");
  }
  return out;
}

// Walks the path one name at a time inside the tree it is given, which may be an edit's working
// copy. For "Teleport2/Exit" it looks up "Teleport2", then "Exit" among that entry's children; a
// name that isn't found ends the walk with null.
Json* EditDocument::MutableEntry(Json& doc, const std::string& path) const {
  Json* at = &doc;
  size_t from = 0;
  while (at && from <= path.size()) {
    const size_t slash = std::min(path.find('/', from), path.size());
    at = FindChild(*at, path.substr(from, slash - from));
    from = slash + 1;
  }
  // An empty path means the level, not an object. Without this test it could return a child that
  // has no name.
  return path.empty() ? nullptr : at;
}

// The path has to be one that Objects() lists, so a fixed part gives null here even though it is
// in the tree. The pointer goes into doc_ and doesn't outlast the next change.
const Json* EditDocument::Entry(const std::string& path) const {
  const auto objects = Objects();
  if (std::find(objects.begin(), objects.end(), path) == objects.end()) return nullptr;
  return MutableEntry(const_cast<Json&>(doc_), path);
}

ink::Vec2 EditDocument::PositionOf(const std::string& path) const {
  ink::Vec2 p{};
  // A nested position is relative to its parent, so the positions are added up from the object to
  // the top: an exit at (0, -3) in a portal at (2, 1) is at (2, -2).
  for (std::string at = path; !at.empty();) {
    if (const Json* e = Entry(at); e && e->contains("position"))
      p = p + ink::Vec2{(*e)["position"][0].get<float>(), (*e)["position"][1].get<float>()};
    const auto slash = at.rfind('/');
    at = slash == std::string::npos ? "" : at.substr(0, slash);
  }
  return p;
}

std::string EditDocument::PrefabOf(const std::string& path) const {
  const Json* e = Entry(path);
  return e ? ::app::PrefabOf(*e) : "";
}

std::vector<Property> EditDocument::Properties(const std::string& path) const {
  if (path.empty()) return LevelProperties();
  const Json* e = Entry(path);
  return e ? ObjectProperties(*e) : std::vector<Property>{};
}

EditDocument::Json EditDocument::Value(const std::string& path, const Property& p) const {
  // The camera has no stored field: the level follows if it has a FollowCamera child and is fixed
  // if it has none. Set() adds or removes that child to match.
  if (path.empty() && p.key == "camera") return MutableEntry(const_cast<Json&>(doc_), "FollowCamera") ? "follow" : "fixed";
  // A holder of "." is the level's root. With an empty path any other holder names a fixed part,
  // and with a path the object itself holds the value.
  const Json* holder = p.holder == "." ? &doc_
                       : path.empty()  ? MutableEntry(const_cast<Json&>(doc_), p.holder)
                                       : Entry(path);
  if (!holder) return p.byDefault;
  if (p.component.empty()) {
    if (!holder->contains(p.key)) return p.byDefault;
    Json v = (*holder)[p.key];
    // A size may be stored as one number or as a list, and the editor gets two numbers either way:
    // 0.5 is returned as [0.5, 0.5] and [9.2, 2, 1] as [9.2, 2].
    if (p.key == "scale" && v.is_number()) return Json::array({v, v});
    if (v.is_array() && v.size() > 2) v.erase(v.begin() + 2, v.end());
    return v;
  }
  const Json* c = ComponentOf(*holder, p.component);
  return c && c->contains(p.field) ? (*c)[p.field] : p.byDefault;
}

EditDocument::Error EditDocument::Commit(Json changed) {
  // An edit that changes nothing, such as a move by zero, succeeds without adding an undo step.
  if (changed == doc_) return std::nullopt;
  // A new edit after an undo drops the states that could have been redone. With five states and
  // at_ at 2, three are kept, the new one becomes the fourth and at_ ends at 3.
  history_.resize(at_ + 1);
  history_.push_back(changed);
  if (history_.size() > kMaxHistory) history_.erase(history_.begin());
  // Taken from the size after the oldest state may have been erased, so at_ points at the newest
  // state in both cases.
  at_ = history_.size() - 1;
  doc_ = std::move(changed);
  return std::nullopt;
}

bool EditDocument::Undo() {
  // Undo only moves the index and copies that state out; the later states stay in the history for
  // Redo().
  if (!CanUndo()) return false;
  doc_ = history_[--at_];
  return true;
}

bool EditDocument::Redo() {
  if (!CanRedo()) return false;
  doc_ = history_[++at_];
  return true;
}

// Gives "Dog", then "Dog2", "Dog3" and so on. It searches the tree passed in, not doc_, so several
// copies made in one edit see each other's names. The fixed parts' names count as taken too.
std::string EditDocument::FreeName(const Json& doc, const std::string& base) const {
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? base : base + std::to_string(n);
    if (!FindChild(const_cast<Json&>(doc), name)) return name;
  }
}

EditDocument::Error EditDocument::Place(const std::string& prefab, ink::Vec2 at, std::string* placed) {
  Json doc = doc_;
  const std::string name = FreeName(doc, prefab);
  Json entry;
  if (auto why = NewEntry(prefab, name, {static_cast<float>(Round(at.x)), static_cast<float>(Round(at.y))}, doc, entry))
    return why;
  // New objects go before the hint, which the campaign keeps last.
  Json& children = doc["children"];
  // In a level without a hint the search ends at the end of the list, and the object is appended.
  auto hint = std::find_if(children.begin(), children.end(), [](const Json& c) { return c.value("name", "") == "Hint"; });
  children.insert(hint, entry);
  Register(prefab, name, doc);
  if (placed) *placed = name;
  return Commit(std::move(doc));
}

namespace {
std::optional<std::string> Unknown(const std::string& path) { return "there is no object \"" + path + "\" to edit"; }
}  // namespace

EditDocument::Error EditDocument::Move(const std::vector<std::string>& objects, ink::Vec2 by) {
  Json doc = doc_;
  // The paths are checked in doc_ while the changes go into the copy. An unknown path therefore
  // returns before Commit(), and the objects already handled don't move either.
  for (const std::string& path : objects) {
    if (!Entry(path)) return Unknown(path);
    Json& e = *MutableEntry(doc, path);
    Json p = e.contains("position") ? e["position"] : Json::array({0, 0});
    // Only the first two numbers change, so a third one, the depth, is kept.
    p[0] = Round(p[0].get<double>() + by.x);
    p[1] = Round(p[1].get<double>() + by.y);
    e["position"] = p;
  }
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Rotate(const std::vector<std::string>& objects, float degrees) {
  Json doc = doc_;
  for (const std::string& path : objects) {
    if (!Entry(path)) return Unknown(path);
    Json& e = *MutableEntry(doc, path);
    // The remainder keeps its sign, so the angle stays between -360 and 360, both excluded: 350
    // turned by 20 gives 10, and -350 turned by -20 gives -10.
    const double r = std::fmod(e.value("rotation", 0.0) + degrees, 360.0);
    e["rotation"] = Round(r);
  }
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Scale(const std::vector<std::string>& objects, float factor) {
  // NaN is not <= 0, so the finite test is what stops it.
  if (!std::isfinite(factor) || factor <= 0) return std::string("a size is changed by a factor above 0");
  Json doc = doc_;
  for (const std::string& path : objects) {
    if (!Entry(path)) return Unknown(path);
    Json& e = *MutableEntry(doc, path);
    Json s = e.contains("scale") ? e["scale"] : Json::array({1, 1, 1});
    // A single number is spread out first so that the loop can scale width and height and leave
    // the depth at 1: 0.5 by a factor of 2 becomes [1, 1, 1].
    if (s.is_number()) s = Json::array({s, s, 1});
    for (size_t i = 0; i < 2 && i < s.size(); ++i) s[i] = Round(s[i].get<double>() * factor);
    e["scale"] = s;
  }
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Duplicate(const std::vector<std::string>& objects, std::vector<std::string>* copies) {
  Json doc = doc_;
  std::vector<std::string> made;
  for (const std::string& path : objects) {
    if (!Entry(path)) return Unknown(path);
    if (path.find('/') != std::string::npos) return "\"" + path + "\" is part of another object; copy that";
    Json copy = *MutableEntry(doc, path);
    // The new name is built from the prefab, so a copy of "Dog2" becomes "Dog3", not "Dog22". An
    // object without a prefab uses its own name as the base.
    const std::string name = FreeName(doc, ::app::PrefabOf(copy).empty() ? path : ::app::PrefabOf(copy));
    copy["name"] = name;
    // References inside the copy (a portal's exit) point into the copy.
    ForEachReference(copy, [&](Json& ref, bool) {
      // In a copy named "Teleport2", "Teleport/Exit" becomes "Teleport2/Exit". References to
      // objects outside the copy keep their target.
      const std::string r = ref.get<std::string>();
      if (Names(r, path)) ref = name + r.substr(path.size());
    });
    Json p = copy.contains("position") ? copy["position"] : Json::array({0, 0});
    // The copy lands a little to the right of the original and below it, so the two can be told
    // apart: a dog at (0, -4.65) gets its copy at (0.6, -5.25).
    p[0] = Round(p[0].get<double>() + kDuplicateOffset);
    p[1] = Round(p[1].get<double>() - kDuplicateOffset);
    copy["position"] = p;
    Json& children = doc["children"];
    auto hint = std::find_if(children.begin(), children.end(), [](const Json& c) { return c.value("name", "") == "Hint"; });
    children.insert(hint, copy);
    Register(::app::PrefabOf(copy), name, doc);
    made.push_back(name);
  }
  if (copies) *copies = made;
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Delete(const std::vector<std::string>& objects) {
  Json doc = doc_;
  for (const std::string& path : objects) {
    // Every path is checked before the first object is taken out.
    if (!Entry(path)) return Unknown(path);
    if (path.find('/') != std::string::npos) return "\"" + path + "\" goes with its portal; delete the portal";
  }
  const auto dogs = std::count_if(doc["children"].begin(), doc["children"].end(),
                                  [](const Json& c) { return ::app::PrefabOf(c) == "Dog"; });
  const auto dogsGoing = std::count_if(objects.begin(), objects.end(), [&](const std::string& p) { return PrefabOf(p) == "Dog"; });
  // With two dogs, deleting one passes and deleting both is refused, as 2 >= 2. The test for more
  // than zero lets other objects be deleted from a level that has no dog.
  if (dogsGoing > 0 && dogsGoing >= dogs) return std::string("a level needs a dog: the last one stays");
  Json& children = doc["children"];
  for (const std::string& path : objects)
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const Json& c) { return c.value("name", "") == path; }),
                   children.end());
  // Lists forget what went; a single reference to it is a reason to keep it.
  std::optional<std::string> held;
  // The objects are already out of the tree, so a reference held by a deleted object itself, such
  // as a portal naming its own exit, doesn't keep it in the level.
  ForEachReference(doc, [&](Json& ref, bool inList) {
    for (const std::string& path : objects)
      if (Names(ref.get<std::string>(), path)) {
        if (inList)
          ref = nullptr;
        else if (!held)
          held = "\"" + path + "\" is named by another object (" + ref.get<std::string>() + "); point that elsewhere first";
      }
  });
  // This returns before Commit(), so the deletion made in the copy is simply dropped.
  if (held) return held;
  std::function<void(Json&)> dropNulls = [&](Json& node) {
    if (node.contains("components"))
      for (Json& c : node["components"])
        for (auto& [key, value] : c.items())
          if (value.is_array())
            value.erase(std::remove(value.begin(), value.end(), Json(nullptr)), value.end());
    if (node.contains("children"))
      for (Json& child : node["children"]) dropNulls(child);
  };
  dropNulls(doc);
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Set(const std::string& path, const std::string& key, const Json& value) {
  // An empty path asks for the level's own properties. The list is a local copy that `p` points
  // into, so it has to stay alive until the end of the edit.
  const std::vector<Property> props = Properties(path);
  if (!path.empty() && !Entry(path)) return Unknown(path);
  const Property* p = FindProperty(props, key);
  if (!p) {
    std::string list;
    for (const Property& q : props) list += (list.empty() ? "" : ", ") + q.key;
    return "\"" + key + "\" is not a property of " + (path.empty() ? "the level" : "\"" + path + "\"") + " (" + list + ")";
  }
  if (auto why = CheckValue(*p, value)) return why;
  Json doc = doc_;
  if (path.empty() && key == "camera") {
    // The old camera is removed in both cases, so choosing "follow" twice doesn't leave two of
    // them.
    Json& children = doc["children"];
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const Json& c) { return c.value("name", "") == "FollowCamera"; }),
                   children.end());
    if (value == "follow") {
      // The camera follows the first name in the player list. That list is read from the level's
      // first component, so the LevelController has to stay in front.
      const std::string dog = doc["components"][0].value("player", Json::array({"Dog"})).front().get<std::string>();
      // The camera becomes the fourth child, or the last one when the level has fewer than three
      // others.
      children.insert(children.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, children.size())),
                      Json{{"name", "FollowCamera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 0, -10}},
                           {"components",
                            {{{"type", "Camera"}, {"orthographicSize", 6.4}, {"backgroundColor", "#bfe9ff"}},
                             {{"type", "SmoothCamera"}, {"target", dog}, {"fixedY", 0}}}}});
    }
    return Commit(std::move(doc));
  }
  // The holder is chosen by the same rule as in Value(), so a value is read back from where it was
  // written.
  Json* holder = p->holder == "." ? &doc : path.empty() ? MutableEntry(doc, p->holder) : MutableEntry(doc, path);
  if (!holder) return "the level has no \"" + p->holder + "\" to hold " + key;
  if (p->component.empty()) {
    Json v = value;
    // The property has two numbers and the template three, so [2, 1] is stored as [2, 1, 1].
    if (key == "scale") v.push_back(1);
    (*holder)[key] = v;
    return Commit(std::move(doc));
  }
  Json* c = ComponentOf(*holder, p->component);
  if (!c) {
    // A mover is added to the object the first time one of its fields is set.
    if (!holder->contains("components")) (*holder)["components"] = Json::array();
    Json made{{"type", p->component}};
    // A new mover gets an end value, a time and a controller at once, so it is complete whichever
    // field is set first. The field being set is written over these afterwards.
    if (p->component == "MoveX" || p->component == "MoveY") made.update(Json{{"endValue", 0}, {"time", 1}, {"lvController", "."}});
    (*holder)["components"].push_back(made);
    // The pointer is taken after the push, which may have moved the whole list.
    c = &(*holder)["components"].back();
  }
  (*c)[p->field] = value;
  // Some properties live in two components, and the twin gets the same value to keep both in step.
  // Adding the twin may move the components list and leave `c` stale, so `c` is written before
  // this and not used after it.
  if (!p->twin.empty()) {
    Json* twin = ComponentOf(*holder, p->twin);
    if (!twin) {
      (*holder)["components"].push_back(Json{{"type", p->twin}});
      twin = &(*holder)["components"].back();
    }
    (*twin)[p->field] = value;
  }
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::ApplyProof(const Stroke& win, float ink) {
  // Written as !(ink > 0) so that NaN is refused along with zero and negative amounts.
  if (win.points.size() < 2 || !(ink > 0)) return std::string("the proof found no winning stroke to take the hint from");
  Json doc = doc_;
  Json* hint = MutableEntry(doc, "Hint");
  Json* line = hint ? ComponentOf(*hint, "LineRenderer") : nullptr;
  if (!line) return std::string("the level has no hint line");
  ink::Vec2 origin{};
  if (hint->contains("position")) origin = {(*hint)["position"][0].get<float>(), (*hint)["position"][1].get<float>()};
  Json positions = Json::array();
  for (ink::Vec2 p : win.points) {
    // The stroke is in world units while the hint's line is in level units relative to the hint's
    // own position. With the hint at x 0.5, a point at x 1.6 becomes 1.6 / 0.8 - 0.5 = 1.5.
    const Json q = Json::array({Round(p.x / kLevelScale - origin.x), Round(p.y / kLevelScale - origin.y), 0});
    // Points that lie close together can become equal once rounded; such a repeat of the previous
    // point is left out. A line that returns to an earlier point keeps it.
    if (positions.empty() || positions.back() != q) positions.push_back(q);
  }
  (*line)["positions"] = positions;
  // The limit is rounded up to a tenth so that rounding never takes ink away: a proven 2.6 gives
  // 8.32, stored as 8.4.
  if (Json* lc = ComponentOf(doc, "LevelController"))
    (*lc)["LineLenghLimit"] = std::ceil(ink * kInkPerProvenInk * 10.0) / 10.0;
  return Commit(std::move(doc));
}

EditDocument::Error EditDocument::Save(const std::string& file, const Stroke* win, const Stroke* lose) {
  if (file.empty()) return std::string("a level is saved to a file: name one");
  const std::string text = Text();
  // The check comes before the write, so a level the loader refuses doesn't overwrite the file.
  if (auto why = LoaderVerdict(text, file)) return "not saved: " + *why;
  if (!ink::services::WriteTextFile(file, text)) return file + ": cannot be written";
  // Either stroke may be null and is then skipped. The level's file is already written here, so a
  // failure in this loop leaves the new level on disk next to a missing or older stroke.
  for (const auto& [stroke, kind] : {std::pair{win, "win"}, std::pair{lose, "lose"}})
    // Where the bot looks for them when it proves the file.
    if (const std::string path = VerifyTarget::File(file).StrokeFile(kind);
        stroke && !ink::services::WriteTextFile(path, StrokeFileText(*stroke)))
      return path + ": cannot be written";
  // Reached only when all the writes succeeded; after a failure the document keeps its former
  // saved state and file. The history isn't cleared, so edits from before the save can still be
  // undone.
  saved_ = doc_;
  savedText_ = text;
  file_ = file;
  return std::nullopt;
}

}  // namespace app
