// The game scene for tests, with one set of helpers to reach, read and tap its controls
// by path. Built one of three ways:
//
//   GameSceneHarness scene;                        // the packaged scene, the store in memory
//   GameSceneHarness scene(GameSceneHarness::kVideoWatched);   // the same on a data folder
//       // of its own whose ads.json plays rewarded videos by script, the first ads loaded
//   GameSceneHarness scene(GameSceneHarness::kBuiltInCode);    // the long-lived components
//       // alone, built in code, playing level templates the test writes (WriteLevel)
//
// Paths name objects under the packaged scene's root ("UI/Shop/Content"), active or not;
// in the scene built in code, where every object is a root, they name active objects.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/reachability.h"
#include "engine/platform/requests.h"
#include "engine/services/temp_data_dir.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "meta/PopupManager.h"
#include "screens/UINavigation.h"
#include "support/TempFolder.h"
#include "vocabulary/GameScenes.h"

class GameSceneHarness {
  // First, so that the folders outlive the engine and the scene on them.
  std::unique_ptr<TempDataDir> dataDir_;
  std::unique_ptr<TempFolder> assets_;
  std::string savedAssetsRoot_;

 public:
  // ads.json for a data folder of the scene's own: rewarded videos that play, or none to fill.
  static constexpr const char* kVideoWatched = R"({"viewer": "script", "video_seconds": 0.2, "load_delay": 0.1})";
  static constexpr const char* kNoVideo = R"({"viewer": "script", "fill_rate": 0, "load_delay": 0.1})";
  // A level template with a LevelController of ink limit 10 and a "Hint" child.
  static constexpr const char* kPlainLevel =
      R"({"name": "Level", "components": [{"type": "LevelController", "LineLenghLimit": 10, "hint": "Hint"}],
          "children": [{"name": "Hint"}, {"name": "FxTarget"}]})";
  struct BuiltInCode {};
  static constexpr BuiltInCode kBuiltInCode{};

  // The packaged scene with the store in memory, as its first frame leaves it.
  GameSceneHarness() {
    ink::Prefs::UseMemory();
    Load();
  }

  // The packaged scene on a data folder of its own with `ads` as its ads.json and
  // `activeRemote` as the remote values a previous run activated (empty: none); the
  // network is reachable and the first ads are loaded. The store is the one in memory,
  // kept across scenes (a test resets it itself).
  explicit GameSceneHarness(const char* ads, const std::string& activeRemote = "")
      : dataDir_(std::make_unique<TempDataDir>()) {
    dataDir_->Write("ads.json", ads);
    if (!activeRemote.empty()) dataDir_->Write("remote_config_active.json", activeRemote);
    ink::Platform::ClearRecordedRequests();
    ink::Platform::SetReachabilityOverride(true);
    Load();
    engine.RunSeconds(0.5);
  }

  // The navigator and the game manager with their labels, bar, stars and buttons, built
  // in code, and level templates read from a temporary assets folder.
  explicit GameSceneHarness(BuiltInCode) : assets_(std::make_unique<TempFolder>("ink_game_test")) {
    savedAssetsRoot_ = ink::Resources::AssetsRoot();
    std::filesystem::create_directories(assets_->path() / "levels");
    ink::Resources::SetAssetsRoot(assets_->str());
    ink::Prefs::UseMemory();

    nav = engine.CreateObject("Navigation")->AddComponent<UINavigation>();
    nav->resultPanel = engine.CreateObject("Result");
    nav->gamePlayPanel = engine.CreateObject("GamePlay");
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->rootLevel = engine.CreateObject("RootLevel");
    gm->countdownTxt = Label("Countdown", engine.CreateObject("CountdownBox"));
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

  ~GameSceneHarness() {
    if (dataDir_) ink::Platform::SetReachabilityOverride(std::nullopt);
    if (assets_) ink::Resources::SetAssetsRoot(savedAssetsRoot_);
  }
  GameSceneHarness(const GameSceneHarness&) = delete;
  GameSceneHarness& operator=(const GameSceneHarness&) = delete;

  // The object at `path` (see the top of the file); a test failure when there is none.
  ink::GameObject* Obj(const std::string& path) const {
    ink::GameObject* g = nullptr;
    if (root_) {
      ink::Transform* t = root_->transform.Find(path);
      g = t ? t->gameObject() : nullptr;
    } else {
      g = engine.Find(path);
    }
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  template <class T>
  T* Get(const std::string& path) const {
    ink::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  bool Showing(const std::string& path) const {
    ink::GameObject* g = Obj(path);
    return g && g->activeInHierarchy();
  }
  // Clicks the control at `path` as a tap would: false when it is hidden or not interactable.
  bool Tap(const std::string& path) const {
    auto* b = Get<ink::Button>(path);
    EXPECT_NE(b, nullptr) << path;
    return b && b->Click();
  }
  std::string SpriteOf(const std::string& path) const {
    auto* img = Get<ink::Image>(path);
    return img && img->sprite ? img->sprite->assetPath : "";
  }
  std::string TextOf(const std::string& path) const {
    auto* t = Get<ink::Text>(path);
    return t ? t->text : "";
  }
  // The back key, pressed and released over two frames.
  void Escape() {
    ink::Input::InjectKey(ink::KeyCode::Escape, true);
    engine.Frame();
    ink::Input::InjectKey(ink::KeyCode::Escape, false);
    engine.Frame();
  }
  void Run(double seconds) { engine.RunSeconds(seconds); }

  // Writes levels/Level-<number>.json into the scene built in code's assets.
  void WriteLevel(int number, const std::string& json = kPlainLevel) {
    WriteFile("levels/Level-" + std::to_string(number) + ".json", json);
  }
  void WriteFile(const std::string& relative, const std::string& text) {
    EXPECT_TRUE(assets_) << "only the scene built in code reads the test's assets";
    if (!assets_) return;
    std::filesystem::create_directories((assets_->path() / relative).parent_path());
    std::ofstream(assets_->path() / relative) << text;
  }

  // Plays `index` and runs the frame that starts everything.
  void Play(int index) {
    gm->Play(index, true);
    engine.Frame();
  }
  LevelController* Level() const { return gm->CurrentLevelController(); }
  float Fill() const { return gm->Fill(); }
  float BarFill() const { return gm->processDrawImg->fillAmount(); }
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
  PopupManager* popup = nullptr;  // the packaged scene's

 private:
  void Load() {
    EXPECT_TRUE(LoadGameScene(engine));
    engine.Frame();
    nav = UINavigation::Instance.get();
    gm = GameManager::Instance.get();
    EXPECT_NE(nav, nullptr);
    EXPECT_NE(gm, nullptr);
    popup = nav ? nav->popup.get() : nullptr;
    root_ = nav ? nav->gameObject()->parentObject() : nullptr;
  }
  ink::Text* Label(const std::string& name, ink::GameObject* parent = nullptr) {
    ink::GameObject* g = engine.CreateObject(name);
    if (parent) g->transform.SetParent(&parent->transform);
    return g->AddComponent<ink::Text>();
  }

  ink::GameObject* root_ = nullptr;
};
