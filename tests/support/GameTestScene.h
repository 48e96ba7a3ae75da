// A minimal game scene built in code for the game-flow tests: the navigator, the game
// manager with its gameplay labels, bar, stars and buttons, and level templates written
// to a temporary assets folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/UINavigation.h"
#include "support/TempFolder.h"

class GameTestScene {
 public:
  // A level template with a LevelController of ink limit 10 and a "Hint" child.
  static constexpr const char* kPlainLevel =
      R"({"name": "Level", "components": [{"type": "LevelController", "LineLenghLimit": 10, "hint": "Hint"}],
          "children": [{"name": "Hint"}, {"name": "FxTarget"}]})";

  GameTestScene() : assets_("ink_game_test") {
    savedRoot_ = ink::Resources::AssetsRoot();
    std::filesystem::create_directories(assets_.path() / "levels");
    ink::Resources::SetAssetsRoot(assets_.str());
    ink::Prefs::UseMemory();

    ink::GameObject* navObj = engine.CreateObject("Navigation");
    nav = navObj->AddComponent<UINavigation>();
    result = engine.CreateObject("Result");
    nav->resultPanel = result;
    nav->gamePlayPanel = engine.CreateObject("GamePlay");

    ink::GameObject* gmObj = engine.CreateObject("GameManager");
    gm = gmObj->AddComponent<GameManager>();
    gm->rootLevel = engine.CreateObject("RootLevel");
    countdownParent = engine.CreateObject("CountdownBox");
    gm->countdownTxt = Label("Countdown", countdownParent);
    gm->levelCountTxt = Label("LevelLabel");
    gm->coinTxt = Label("Coins");
    gm->processDrawImg = engine.CreateObject("InkBar")->AddComponent<ink::Image>();
    gm->tickImg = engine.CreateObject("Tick")->AddComponent<ink::Image>();
    gm->hintButton = engine.CreateObject("HintButton");
    gm->nextButton = engine.CreateObject("Next");
    gm->skipLevelButton = engine.CreateObject("Skip");
    for (int i = 0; i < 3; ++i) gm->starLst.push_back(engine.CreateObject("Star" + std::to_string(i)));
    engine.Frame();  // every Start runs, as when the game scene opens
  }
  ~GameTestScene() { ink::Resources::SetAssetsRoot(savedRoot_); }
  GameTestScene(const GameTestScene&) = delete;
  GameTestScene& operator=(const GameTestScene&) = delete;

  // Writes assets/levels/Level-<number>.json.
  void WriteLevel(int number, const std::string& json = kPlainLevel) {
    std::ofstream(assets_.path() / "levels" / ("Level-" + std::to_string(number) + ".json")) << json;
  }
  void WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((assets_.path() / relative).parent_path());
    std::ofstream(assets_.path() / relative) << text;
  }

  // Plays `index` and runs the frame that starts everything.
  void Play(int index) {
    gm->Play(index, true);
    engine.Frame();
  }
  LevelController* Level() const { return gm->CurrentLevelController(); }
  float Fill() const { return gm->Fill(); }
  float BarFill() const { return gm->processDrawImg->fillAmount(); }
  std::string Text(const ink::Ref<ink::Text>& t) const { return t->text; }
  bool Shown(const ink::Ref<ink::GameObject>& g) const { return g->activeSelf(); }
  // Completes the stroke and runs frames until the stage leaves `playing` (at most `maxFrames`).
  int CompleteStrokeAndWait(int maxFrames = 700) {
    Level()->OnStrokeComplete();
    int frames = 0;
    while (gm->gameStage == GameStage::playing && frames < maxFrames) {
      engine.Frame();
      ++frames;
    }
    return frames;
  }

  ink::Engine engine;
  UINavigation* nav = nullptr;
  GameManager* gm = nullptr;
  ink::GameObject* result = nullptr;
  ink::GameObject* countdownParent = nullptr;

 private:
  ink::Text* Label(const std::string& name, ink::GameObject* parent = nullptr) {
    ink::GameObject* g = engine.CreateObject(name);
    if (parent) g->transform.SetParent(&parent->transform);
    return g->AddComponent<ink::Text>();
  }
  TempFolder assets_;
  std::string savedRoot_;
};
