// `inkshield sim`: plays one level of the game scene headless at 60 frames per second
// and prints the outcome (or, with --describe, the level's layout) as one JSON object.
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "app/headless_run.h"
#include "app/scripted_stroke.h"
#include "app/temp_data_dir.h"
#include "characters/BeeSpawnerController.h"
#include "characters/Player.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/GameScenes.h"
#include "core/LevelController.h"
#include "core/LevelResource.h"
#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "screens/UINavigation.h"

namespace {

using Json = nlohmann::json;

struct SimOptions {
  int level = -1;
  std::string strokeFile;
  double seconds = 16;
  std::string dataDir;
  bool describe = false;
  std::string screenshot;
  std::vector<std::string> ads;
};

int Fail(const std::string& message) { return app::Refuse("sim", message); }

// World units to four decimals: enough for a level check, readable in a terminal.
double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

Json Point(ink::Vec3 p) { return Json::array({Round(p.x), Round(p.y)}); }

Json Describe(int index, LevelController& lc) {
  Json dogs = Json::array(), hives = Json::array();
  for (Player* dog : lc.GetAllPlayer()) dogs.push_back(Point(dog->transform().position()));
  for (auto& hive : lc.beeSpawnLst)
    if (auto* h = hive.get()) hives.push_back(Point(h->transform().position()));
  Json view = Json::array();
  if (ink::Camera* cam = ink::Camera::main()) {
    const ink::Vec3 lo = cam->ViewportToWorldPoint({0, 0, 0});
    const ink::Vec3 hi = cam->ViewportToWorldPoint({1, 1, 0});
    view = Json::array({Round(lo.x), Round(lo.y), Round(hi.x), Round(hi.y)});
  }
  auto* draw = lc.draw.get();
  return Json{{"level", index},
              {"resource", LevelResourcePath(index)},
              {"dogs", dogs},
              {"hives", hives},
              {"lineLimit", Round(lc.LineLenghLimit)},
              {"inkBudget", Round(draw ? draw->lenghLimit : 0.0f)},
              {"view", view}};
}

int RunSim(SimOptions o) {
  app::Stroke stroke;
  if (!o.strokeFile.empty())
    if (auto error = app::LoadStroke(o.strokeFile, stroke)) return Fail(*error);
  std::optional<app::TempDataDir> tempDir;  // outlives the engine below
  if (o.dataDir.empty()) o.dataDir = tempDir.emplace().path();
  if (o.dataDir.empty()) return Fail("cannot make a temporary data folder");
  if (auto error = app::PrepareHeadlessRun(o.dataDir)) return Fail(*error);
  app::ApplyAds(o.ads);
  ink::Engine engine(app::kHeadlessFrames);
  if (!ink::Resources::Load(LevelResourcePath(o.level)))
    return Fail("level " + std::to_string(o.level) + " (" + LevelResourcePath(o.level) +
                ") cannot be loaded: " + ink::Resources::LastError());
  if (!LoadGameScene(engine)) return Fail("the game scene cannot be loaded: " + ink::Resources::LastError());
  engine.Frame();  // every Start of the scene runs
  GameManager* gm = GameManager::Instance.get();
  UINavigation* nav = UINavigation::Instance.get();
  if (!gm || !nav) return Fail("the game scene has no GameManager or UINavigation");

  nav->StartLevel(o.level);
  LevelController* lc = gm->CurrentLevelController();
  if (!lc) return Fail("level " + std::to_string(o.level) + " has no LevelController");

  if (o.describe) {
    std::printf("%s\n", Describe(o.level, *lc).dump().c_str());
    return 0;
  }

  app::StrokePlayer player(stroke);
  const auto frames = static_cast<std::int64_t>(std::llround(o.seconds * 60.0));
  const double frameTime = engine.config().frameTime;
  for (std::int64_t f = 0; f < frames; ++f) {
    player.BeforeFrame(static_cast<double>(f) * frameTime);
    engine.Frame();
  }

  if (!o.screenshot.empty())
    if (auto error = app::WriteScreenshot(engine, o.screenshot)) return Fail(*error);

  const GameStage stage = gm->gameStage;
  const char* outcome = stage == GameStage::win ? "win" : stage == GameStage::lose ? "lose" : "none";
  auto* draw = lc && gm->CurrentLevelController() == lc ? lc->draw.get() : nullptr;
  auto* label = gm->levelCountTxt.get();
  Json result{{"level", o.level},
              {"resource", LevelResourcePath(o.level)},
              {"label", label ? label->text : ""},
              {"outcome", outcome},
              {"stage", app::StageName(stage)},
              {"stars", stage == GameStage::win ? GameManager::StarsForFill(gm->Fill()) : 0},
              {"ink", Round(draw ? draw->lineLength : 0.0f)},
              {"fill", Round(gm->Fill())},
              {"coins", ink::Prefs::GetInt(Data::GAME_COIN, 0)},
              {"frames", frames}};
  std::printf("%s\n", result.dump().c_str());
  return 0;
}

app::CommandRun DefineSim(CLI::App& command) {
  auto o = std::make_shared<SimOptions>();
  app::AddLevelOption(command, o->level)->required();
  command.add_option("--stroke", o->strokeFile, "a stroke to draw: {\"points\": [[x, y], ...], \"start\": seconds}")
      ->type_name("FILE")
      ->check(app::NotEmpty("a file"));
  app::AddNumber(command, "--seconds", o->seconds, 0, 3600, "seconds of play after the level loads (default 16)");
  app::AddDataDirOption(command, o->dataDir)->description("keep the run's files in DIR (default: a temporary folder, removed)");
  command.add_flag("--describe", o->describe, "print the level's layout instead of playing it");
  command.add_option("--screenshot", o->screenshot, "write the last frame as a 720 x 1280 PNG")
      ->type_name("FILE")
      ->check(app::NotEmpty("a file"));
  app::AddAdsOption(command, o->ads);
  return [o] { return RunSim(*o); };
}

}  // namespace

INK_APP_COMMAND("sim", "play a level headless and print the outcome as JSON", DefineSim)
