// What every headless command does before it makes its engine: the data folder and its
// store, no desktop to act on, silent audio, a quiet log (stdout carries JSON), and the
// game's fixed frame: 60 frames a second with a 0.02 s physics step.
#pragma once

#include <optional>
#include <string>

#include "vocabulary/GameStage.h"
#include "engine/core/engine.h"

namespace app {

// The reason when `dataDir` cannot be used as the data folder.
std::optional<std::string> PrepareHeadlessRun(const std::string& dataDir);

inline constexpr ink::EngineConfig kHeadlessFrames{1.0 / 60.0, 0.02f, 8};

// Draws the current frame and writes it as a PNG; the reason when it cannot.
std::optional<std::string> WriteScreenshot(ink::Engine& engine, const std::string& path);

// "idle", "playing", "win", "lose".
const char* StageName(GameStage stage);

}  // namespace app
