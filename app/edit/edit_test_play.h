// Test play from the editor: the level as edited, played by the game itself (the game
// scene, its HUD, countdown and result screen) in the editor's own engine and window.
// The editor's objects are kept asleep meanwhile; the game scene loads beside them and
// plays the level; once the player leaves it (to the level grid or home, or on to
// another level) the game scene goes and the editor wakes as it was left. The game sees
// a copy in memory of the player's store, so a test play's result is no progress.
//
//   auto play = app::TestPlay::Start(engine, "MyLevels/A.json", text);
//   ... between frames: if (play && !play->Going()) play.reset();  // the editor is back
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace app {

class TestPlay {
 public:
  // Outside a frame: puts every object of `engine` (the editor's) to sleep and loads the
  // game scene to play `text` as the level file `file`; null, with the editor left
  // awake, when the scene cannot be loaded.
  static std::unique_ptr<TestPlay> Start(ink::Engine& engine, const std::string& file, const std::string& text);
  // Between frames: starts the level on the first call; false once the player has left it.
  bool Going();
  // Takes the game scene away and wakes the editor; the player's store is back.
  ~TestPlay();
  TestPlay(const TestPlay&) = delete;
  TestPlay& operator=(const TestPlay&) = delete;

 private:
  TestPlay(ink::Engine& engine, std::string file, std::string text);

  ink::Engine& engine_;
  std::vector<ink::Ref<ink::GameObject>> editor_;
  std::string file_, text_;
  std::unique_ptr<ink::Store> playerStore_;
  bool started_ = false;
};

}  // namespace app
