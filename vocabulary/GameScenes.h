// The game's scenes by build index: 0 the loading scene, 1 the game scene.
#pragma once

#include "engine/core/engine.h"

constexpr int kLoadingSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

inline void UseGameScenes(ink::Engine& engine) { engine.SetBuildScenes({"Scenes/Loading", "Scenes/Game"}); }

// Registers the scenes and loads the game scene (at once outside a frame).
inline bool LoadGameScene(ink::Engine& engine) {
  UseGameScenes(engine);
  return engine.LoadScene(kGameSceneIndex);
}

// Registers the scenes and loads the loading scene, which opens the game scene itself.
inline bool LoadLoadingScene(ink::Engine& engine) {
  UseGameScenes(engine);
  return engine.LoadScene(kLoadingSceneIndex);
}
