// The packaged game scene for the meta screens' tests: a temporary data folder whose
// ads.json makes rewarded videos play by script, the store kept in memory across
// restarts (a test resets it itself), and helpers to reach and tap scene controls.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vocabulary/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/reachability.h"
#include "engine/platform/requests.h"
#include "engine/services/temp_data_dir.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/PopupManager.h"
#include "screens/UINavigation.h"

class MetaScene {
 public:
  static constexpr const char* kVideoWatched = R"({"viewer": "script", "video_seconds": 0.2, "load_delay": 0.1})";
  static constexpr const char* kNoVideo = R"({"viewer": "script", "fill_rate": 0, "load_delay": 0.1})";

  // `activeRemote`: the remote values a previous run activated (empty: none).
  explicit MetaScene(const char* ads = kVideoWatched, const std::string& activeRemote = "")
      : engine(ink::EngineConfig{1.0 / 60.0, 0.02f, 8}) {
    dir.Write("ads.json", ads);
    if (!activeRemote.empty()) dir.Write("remote_config_active.json", activeRemote);
    ink::Platform::ClearRecordedRequests();
    ink::Platform::SetReachabilityOverride(true);
    EXPECT_TRUE(LoadGameScene(engine));
    engine.Frame();
    nav = UINavigation::Instance.get();
    EXPECT_NE(nav, nullptr);
    popup = nav ? nav->popup.get() : nullptr;
    engine.RunSeconds(0.5);  // the first ads are loaded
  }
  ~MetaScene() { ink::Platform::SetReachabilityOverride(std::nullopt); }
  MetaScene(const MetaScene&) = delete;
  MetaScene& operator=(const MetaScene&) = delete;

  // An object under the scene root, active or not ("UI/Shop/Content").
  ink::GameObject* Obj(const std::string& path) const {
    ink::Transform* t = nav->gameObject()->parentObject()->transform.Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  T* Get(const std::string& path) const {
    ink::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  // Clicks the control at `path` as a tap would: false when it is not interactable.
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
  void Run(double seconds) { engine.RunSeconds(seconds); }

  TempDataDir dir;
  ink::Engine engine;
  UINavigation* nav = nullptr;
  PopupManager* popup = nullptr;
};
