// Every packaged level is won by its proving stroke and lost by its careless one, played
// through the camera and the pointer as a player's finger would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "drawing/PlayScene.h"

namespace {

constexpr double kPlaySeconds = 16;  // as the level check plays them

std::vector<ink::Vec2> ReadStroke(const std::string& file, double& start) {
  std::ifstream in(file);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<ink::Vec2> points;
  if (j.is_discarded()) return points;
  start = j.value("start", 0.5);
  for (const auto& p : j["points"]) points.push_back({p[0].get<float>(), p[1].get<float>()});
  return points;
}

GameStage Replay(int levelNumber, const std::string& kind) {
  PlayScene scene;
  ink::Resources::SetAssetsRoot(scene.realRoot_);  // the packaged levels themselves
  double start = 0;
  const auto points =
      ReadStroke(scene.realRoot_ + "/levels/strokes/Level-" + std::to_string(levelNumber) + "." + kind + ".json", start);
  EXPECT_GE(points.size(), 2u);
  if (points.size() < 2) return GameStage::idle;
  scene.scene.Play(levelNumber - 1);
  ink::Engine& engine = scene.engine();
  const double t0 = engine.time();
  // The press lands on the frame `sim` presses on, the first that begins `start` seconds
  // after the level was made; Play ran the level's first frame.
  const double framesBefore = std::ceil((start - 1e-9) * 60.0);
  for (int f = 1; f < static_cast<int>(framesBefore); ++f) engine.Frame();
  scene.Press(points.front());
  for (size_t i = 1; i < points.size(); ++i) scene.Move(points[i]);
  scene.Release(points.back());
  while (engine.time() - t0 < kPlaySeconds && scene.gm()->gameStage == GameStage::playing) engine.Frame();
  return scene.gm()->gameStage;
}

// Level numbers that have a stroke file of either kind; each must have both.
std::set<int> LevelsWithStrokes(const std::string& dir) {
  std::set<int> numbers;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    int n = 0;
    char kind[8] = {};
    if (std::sscanf(entry.path().filename().string().c_str(), "Level-%d.%4[a-z].json", &n, kind) == 2) numbers.insert(n);
  }
  return numbers;
}

TEST(LevelStrokes, EachLevelIsWonBySenseAndLostByCarelessness) {
  const std::set<int> levels = LevelsWithStrokes(std::string(INK_ASSETS_DIR) + "/levels/strokes");
  EXPECT_FALSE(levels.empty());
  for (int n : levels) {
    SCOPED_TRACE("Level-" + std::to_string(n));
    EXPECT_EQ(Replay(n, "win"), GameStage::win);
    EXPECT_EQ(Replay(n, "lose"), GameStage::lose);
  }
}

}  // namespace
