// The editor's window: the level drawn as the game draws it, a palette of the campaign's
// objects to drag onto it, the selection's properties with their ranges and units, a
// status line, and the proof's bar, figures and best stroke. Every change goes through
// the EditSession's document, so the window and the editor's script steps do the same.
//
// Mouse: drag from the palette to place; click to select (Shift adds), drag to move,
// drag on empty ground for a box selection; the panel's - and + step a property (with
// Shift ten steps), its "more" (or Tab) shows the next page of properties.
// Keys: Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, Ctrl+S save, Ctrl+D duplicate,
// Delete remove, R / Shift+R rotate 15 degrees, E / Q larger / smaller, arrows nudge,
// G grid snapping, L the level's settings, N / X a point more or less on a ground
// shape (its points are dragged like objects), P prove (Escape stops it), A take the
// proof's hint and ink limit, T test play.
//
// A proof is the bot's (`inkshield verify`'s) and takes seconds, so P only asks for it:
// whoever runs the window's frames runs it between two of them (RunAskedProof), handing
// over a way to run more frames meanwhile, in which the bar fills and only Escape is heard.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/math.h"

namespace ink {
class Engine;
class Image;
class LineRenderer;
class RawImage;
class Text;
}  // namespace ink

namespace app {
struct EditSession;
struct LevelReport;
}  // namespace app

namespace app {

class EditorWindow : public ink::Component {
  INK_COMPONENT(EditorWindow)

 public:
  // Out of line: the panel's rows are a type only the editor's own file sees.
  EditorWindow();
  ~EditorWindow() override;

  // The editor in `engine`: its camera, its canvas and this component with every control,
  // on `session` (which outlives it); Ctrl+S writes a level that has no file yet to
  // `saveTo`, or into the data folder's MyLevels/ when that is empty.
  static EditorWindow* Open(ink::Engine& engine, EditSession& session, const std::string& saveTo);
  // Asked when the window is to close: false while changes are unsaved, the first time
  // (a prompt says so); closing again discards them.
  bool MayClose();
  // Whether T asked for a test play, which whoever runs the window starts between frames.
  bool PlayRequested() const { return playRequested_; }
  void PlayDone() { playRequested_ = false; }
  // Runs the proof P asked for, if it did; `frame` runs one more frame of the window and
  // says whether it is still open (a closed window stops the proof).
  void RunAskedProof(const std::function<bool()>& frame);
  // Runs a whole proof now (the headless screenshot).
  void ProveNow();
  void Select(std::vector<std::string> objects);

  void Update() override;

 private:
  struct Row {
    ink::Text* label = nullptr;
    ink::GameObject* minus = nullptr;
    ink::GameObject* plus = nullptr;
  };
  enum class Drag { None, Place, Move, Box, Point };

  void Build();
  void Redraw();
  void ShowPanel();
  void NextPage();  // of the properties
  void ShowStatus(const std::string& news = "");
  void ShowProof();
  void Proven(LevelReport report);
  void Keys();
  void Mouse();
  void StepProperty(size_t row, int direction);
  void Save();
  void Report(const std::optional<std::string>& error, const std::string& done);
  ink::Vec2 PointerLevel() const;  // the pointer in level units
  ink::Vec2 Snapped(ink::Vec2 level) const;
  std::string HitAt(ink::Vec2 level) const;
  ink::Vec2 WorldOf(const std::string& object) const;
  // The outline of the one selected ground shape, in level units about the object, and
  // where the object is; false when the selection is not one shape.
  bool SelectedShape(nlohmann::ordered_json& points, ink::Vec2& origin) const;
  void EditShape(int pointerKey);

  EditSession* session = nullptr;
  std::string saveTo;
  ink::RawImage* view_ = nullptr;
  ink::Text* status_ = nullptr;
  ink::Text* figures_ = nullptr;
  ink::Text* heading_ = nullptr;  // whose properties, and which page of them
  ink::GameObject* more_ = nullptr;
  size_t page_ = 0;
  std::string panelObject_;  // whose properties the panel shows
  ink::Image* bar_ = nullptr;
  ink::GameObject* prompt_ = nullptr;
  ink::Image* box_ = nullptr;
  ink::LineRenderer* bestStroke_ = nullptr;
  std::vector<ink::Image*> markers_;
  std::vector<ink::Image*> handles_;  // a selected shape's points
  size_t draggedPoint_ = 0;
  std::vector<Row> rows_;
  std::map<const ink::GameObject*, std::string> paletteItems_;

  // What each panel row edits (defined beside the panel's code).
  struct RowTarget;
  std::vector<RowTarget> shown_;

  std::string drawnText_;
  bool proofAsked_ = false;
  bool proving_ = false;
  std::atomic<bool> stopProof_ = false;
  bool snap_ = true;
  bool playRequested_ = false;
  bool promptShown_ = false;
  Drag drag_ = Drag::None;
  std::string placing_;
  ink::Vec2 dragFrom_{};
  std::string news_;
};

}  // namespace app
