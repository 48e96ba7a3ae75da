// The editor's steps of a flow script, and what `expect` can ask of the editor:
//
//   {"edit_open": {}} (a blank level), {"edit_open": {"level": N}}, {"edit_open": {"file": F}}
//   {"edit_place": {"object": "Bomb", "at": [x, y]}}      (level units; the new object is selected)
//   {"edit_select": ["Dog", "Hive"]}, {"edit_select": {"box": [[x1, y1], [x2, y2]]}}
//   {"edit_move": [dx, dy]}, {"edit_rotate": degrees}, {"edit_scale": factor},
//   {"edit_duplicate": {}}, {"edit_delete": {}}                (the selection)
//   {"edit_set": {"object": "Fan", "field": "FanController.force", "value": [-12, 0]}}
//   {"edit_set": {"level": "LineLenghLimit", "value": 6}}
//   {"edit_undo": {}}, {"edit_redo": {}}                       (or a count: {"edit_undo": 3})
//   {"edit_prove": {}}, {"edit_prove": {"apply": true}}        (apply: the hint and ink limit)
//   {"edit_save": FILE}                  (a relative FILE is in the data folder: "MyLevels/A.json")
//   {"edit_play": {}}                    (the level as edited, in the game)
//   {"expect": {"editor": {"objects": 5, "selected": ["Bomb"], "modified": false,
//                          "winnable": true, "losable": true, "text_of": FILE}}}
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/edit_document.h"
#include "app/verify/verify_level.h"

namespace app {

struct EditStep {
  std::string verb;  // "open", "place", ... as after "edit_"
  nlohmann::json args;
};

struct EditExpectation {
  nlohmann::json want;  // the object under "editor", checked when it is played
};

// The editor a script drives: the level, its selection, its last proof.
struct EditSession {
  std::optional<EditDocument> doc;
  std::vector<std::string> selection;
  std::optional<LevelReport> proof;
};

// The bot's proof of the level as edited, as `inkshield verify --file` proves a file but on
// the text in hand (as the file doc.PlayName()), with its stored strokes
// when it has them; `control` hears of every try and can stop it. The tries' news stay
// out of the terminal.
LevelReport ProveLevel(const EditDocument& doc, const VerifyControl& control = {});
// The proof as a script's line shows it: the report `inkshield verify` gives of a level,
// without its timing.
nlohmann::json ProofJson(const LevelReport& proof);

// Whether `key` is an editor step; then the step or why it is not one.
bool IsEditStep(const std::string& key);
std::optional<std::string> ReadEditStep(const std::string& key, const nlohmann::json& args, EditStep& step);
std::optional<std::string> ReadEditExpectation(const nlohmann::json& j, EditExpectation& e);

struct EditOutcome {
  std::optional<std::string> failed;
  nlohmann::json details = nlohmann::json::object();
};

// Plays `step` on `session`; `playLevel` starts the level as edited in the game.
EditOutcome PlayEditStep(EditSession& session, const EditStep& step,
                         const std::function<void(const std::string& file, const std::string& text)>& playLevel);
// Why `e` does not hold of `session`, or nullopt.
std::optional<std::string> CheckEditor(const EditSession& session, const EditExpectation& e);
// {"objects", "selected", "modified", "undo", "redo", "digest"} of an open editor; null when none is.
nlohmann::json EditorState(const EditSession& session);

}  // namespace app
