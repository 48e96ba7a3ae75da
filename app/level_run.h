// Playing one level headless, as the `sim` and `verify` commands both do: the game scene
// in an engine of its own at the game's fixed frame, and a scripted stroke drawn through
// the pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/script/scripted_stroke.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/GameStage.h"
#include "vocabulary/LevelSource.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/store/prefs.h"

class GameManager;
class LevelController;

namespace app {

// The stroke file's text: {"points": [[x, y], ...], "start": s}, three decimals.
std::string StrokeFileText(const Stroke& stroke);
// The stroke as its file would give it back: what is played is then what is stored.
Stroke AsStored(const Stroke& stroke);

// World units to four decimals: enough for a level check, readable in a terminal.
double RoundForReport(float v);

// A hazard, mover or no-draw marker of a level: "bomb", "black hole", "spider", "spike",
// "box", "fan", "ice", "teleport", "no-draw", "chaser" or "mover".
struct LevelProp {
  std::string kind;
  ink::Vec2 at;
};

// The ground beside a dog is sampled this far apart, this far to each side.
constexpr float kGroundStep = 0.1f;
constexpr int kGroundSamples = 20;

// What a level shows before anything is drawn, in world units.
struct LevelLayout {
  std::vector<ink::Vec2> dogs;
  // For each dog, the top of the first scenery under the dog's head height at
  // x = dog.x + (i - kGroundSamples) * kGroundStep, i from 0 to 2 * kGroundSamples;
  // NaN where there is none within reach (a pit, open air) or the point is inside it.
  std::vector<std::vector<float>> groundBeside;
  std::vector<ink::Vec2> hives;
  std::vector<LevelProp> props;
  float lineLimit = 0;  // ink that empties the bar
  float inkBudget = 0;  // ink after which drawing stops; 0 is unlimited
  ink::Vec2 viewMin{}, viewMax{};
};

struct PlayResult {
  GameStage stage = GameStage::idle;
  int stars = 0;  // of a win
  float ink = 0;  // world units drawn
  float fill = 1;
  std::int64_t frames = 0;  // frames played
  // The stroke pressed a control (replay, skip...) that left the level for another: the
  // stage is that level's, and the play says nothing about this one.
  bool leftLevel = false;
  // Set when a frame took longer than the watchdog's limit: the play stopped there.
  std::string stall;
  // The most main-thread time the store took in one frame, in milliseconds.
  double longestStoreMs = 0;
};

// While it lives, a throwaway game can be played inside a running one: the running
// game's managers read empty, the store is a fresh in-memory one and sound is silent;
// all come back when it goes. Make it before the HeadlessLevel and let it outlive it.
class GameAside {
 public:
  GameAside();
  ~GameAside();
  GameAside(const GameAside&) = delete;
  GameAside& operator=(const GameAside&) = delete;

 private:
  InstancesAside instances_;
  std::unique_ptr<ink::Store> store_;
  bool wasSilent_ = false;
};

// One level loaded into the game scene of its own engine, ready to be played once.
class HeadlessLevel {
 public:
  // Loads the level at 0-based `index`; error() says why when it could not.
  explicit HeadlessLevel(int index) : HeadlessLevel(LevelSource::Campaign(index)) {}
  // Loads a campaign level or a template file, or `text` as if read from that file.
  explicit HeadlessLevel(const LevelSource& level, const std::string& text = "");
  HeadlessLevel(const HeadlessLevel&) = delete;
  HeadlessLevel& operator=(const HeadlessLevel&) = delete;

  const std::string& error() const { return error_; }
  ink::Engine& engine() { return engine_; }
  GameManager& gameManager() { return *gm_; }
  LevelController& controller() { return *lc_; }

  LevelLayout Layout() const;
  // The layout as `sim --describe` prints it.
  nlohmann::json Describe() const;

  // Plays `stroke` for `seconds` of game time. With `stopWhenDecided` the play ends as
  // soon as its outcome can no longer change: a win or a loss is declared, the stroke
  // was released without becoming a body (nothing starts the hives then), or the level
  // was left. `afterFrame`, when given, is called after every frame played.
  PlayResult Play(const Stroke& stroke, double seconds, bool stopWhenDecided,
                  const std::function<void()>& afterFrame = {});

 private:
  LevelSource source_;
  ink::Engine engine_;
  GameManager* gm_ = nullptr;
  LevelController* lc_ = nullptr;
  std::string error_;
};

}  // namespace app
