/*
 * Borrows the editor's engine to play a level and gives it back. The constructor sets the editor's
 * objects and the player's store aside, Going starts the level and then watches for the player
 * leaving it, and the destructor restores both. A failed Start relies on that as well: returning
 * null drops the TestPlay, which wakes the editor.
 */
#include "app/edit/edit_test_play.h"

#include <algorithm>

#include "app/script/script_screen.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "flow/GameManager.h"
#include "screens/UINavigation.h"
#include "vocabulary/GameScenes.h"

namespace app {

TestPlay::TestPlay(ink::Engine& engine, std::string file, std::string text)
    : engine_(engine), file_(std::move(file)), text_(std::move(text)) {
  std::vector<ink::GameObject*> editor;
  // A list of its own, so changes to the engine's roots cannot disturb the loop below.
  for (const auto& root : engine_.roots()) editor.push_back(root.get());
  for (ink::GameObject* g : editor) {
    engine_.KeepAcrossLoads(g);
    g->SetActive(false);
    editor_.emplace_back(g);
  }
  playerStore_ = ink::Prefs::Exchange(ink::Prefs::Current().CopyInMemory());
}

std::unique_ptr<TestPlay> TestPlay::Start(ink::Engine& engine, const std::string& file, const std::string& text) {
  std::unique_ptr<TestPlay> play(new TestPlay(engine, file, text));
  if (!LoadGameScene(engine)) {
    ink::Log::Error("test play: the game scene cannot be loaded");
    return nullptr;
  }
  return play;
}

bool TestPlay::Going() {
  UINavigation* nav = UINavigation::Instance.get();
  GameManager* gm = GameManager::Instance.get();
  if (!nav || !gm) return false;
  if (!started_) {
    // The scene's Starts have set the home screen up; the level opens over it.
    started_ = true;
    nav->StartLevelFile(file_, text_);
    return true;
  }
  const std::string screen = ScreenInFront(engine_);
  // Going on to another level changes the source, which ends the test play just as the grid or
  // home does.
  return screen != "levels" && screen != "home" && gm->CurrentSource() == LevelSource::File(file_);
}

TestPlay::~TestPlay() {
  // Everything but the editor goes: the game scene and whatever it kept across loads.
  std::vector<ink::GameObject*> game;
  for (const auto& root : engine_.roots())
    if (std::none_of(editor_.begin(), editor_.end(), [&](const auto& e) { return e.get() == root.get(); }))
      game.push_back(root.get());
  for (ink::GameObject* g : game) engine_.DestroyImmediate(g);
  for (const auto& e : editor_)
    if (ink::GameObject* g = e.get()) g->SetActive(true);
  ink::Prefs::Exchange(std::move(playerStore_));
}

}  // namespace app
