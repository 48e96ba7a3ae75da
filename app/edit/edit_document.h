// The level being edited: its template as JSON in the campaign's own format, every
// change one step of an undo history, and the file it came from. Whether it is a level
// at all is always the template loader's word (Check), so the format's rules live in
// one place; saving a level that was not changed writes the very text it was read from.
//
//   app::EditDocument doc = app::EditDocument::Blank();
//   std::string dog;
//   doc.Place("Dog", {1, -4}, &dog);
//   doc.Set(dog, "position", {0, -4.65});
//   doc.Undo();
//   doc.Save("MyLevels/Meadow.json", nullptr, nullptr);
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/edit_properties.h"
#include "app/script/scripted_stroke.h"
#include "engine/core/math.h"

namespace app {

class EditDocument {
 public:
  using Json = nlohmann::ordered_json;
  using Error = std::optional<std::string>;

  // A new level: ground, one dog, one hive.
  static EditDocument Blank();
  // A copy of campaign level `index` (0-based), or the level in `file`; nullopt with
  // `error` when it is not a valid template (the loader's message, naming file and field).
  static std::optional<EditDocument> OpenLevel(int index, std::string& error);
  static std::optional<EditDocument> OpenFile(const std::string& file, std::string& error);

  const Json& json() const { return doc_; }
  // The template's text as Save writes it.
  std::string Text() const;
  // Where it was read from or last saved; empty for a new level or a campaign copy.
  const std::string& file() const { return file_; }
  // The level file it plays and proves as: its own, or "Untitled.json" while it has none.
  std::string PlayName() const { return file_.empty() ? "Untitled.json" : file_; }
  // Whether it differs from what was opened or last saved.
  bool Modified() const { return doc_ != saved_; }
  // The template loader's message when the level is not a valid template now.
  Error Check() const;

  // The objects that can be selected, in file order: the root's children but the
  // level's fixed parts (backdrop, drawing controller, tip, hint, camera), and portals'
  // exits as "Portal/Exit".
  std::vector<std::string> Objects() const;
  // The entry of object `path`, or null.
  const Json* Entry(const std::string& path) const;
  // Where object `path` is, in level units (a portal's exit: its portal's position and its own).
  ink::Vec2 PositionOf(const std::string& path) const;
  // The prefab object `path` was made from ("Dog"); "TeleportExit" for a portal's exit.
  std::string PrefabOf(const std::string& path) const;
  // An object's properties, or the level's for an empty `path`; and one's value now.
  std::vector<Property> Properties(const std::string& path) const;
  Json Value(const std::string& path, const Property& p) const;

  // Changes, each one step of the history: nothing changes and the reason comes back
  // when it cannot be made.
  Error Place(const std::string& prefab, ink::Vec2 at, std::string* placed = nullptr);
  Error Move(const std::vector<std::string>& objects, ink::Vec2 by);
  Error Rotate(const std::vector<std::string>& objects, float degrees);
  Error Scale(const std::vector<std::string>& objects, float factor);
  Error Duplicate(const std::vector<std::string>& objects, std::vector<std::string>* copies = nullptr);
  Error Delete(const std::vector<std::string>& objects);
  // Sets property `key` of object `path` (the level's own for an empty path).
  Error Set(const std::string& path, const std::string& key, const Json& value);
  // What a proof offers, as one step: the hint traces `win` (world units, as played)
  // and the bar's ink is set so that `ink`, the ink `win` takes, keeps three stars.
  Error ApplyProof(const Stroke& win, float ink);

  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < history_.size(); }
  bool Undo();
  bool Redo();

  // Writes the template to `file` and, when given, the stroke files beside it
  // ("<folder>/strokes/<name>.win.json", ".lose.json", as the campaign keeps them).
  // A level that is not a valid template is refused and nothing is written.
  Error Save(const std::string& file, const Stroke* win, const Stroke* lose);

 private:
  EditDocument(Json doc, std::string text, std::string file);
  Json* MutableEntry(Json& doc, const std::string& path) const;
  Error Commit(Json changed);
  std::string FreeName(const Json& doc, const std::string& base) const;

  Json doc_;
  Json saved_;              // what was read or last written
  std::string savedText_;   // its text, byte for byte
  std::string file_;
  std::vector<Json> history_;
  size_t at_ = 0;
};

}  // namespace app
