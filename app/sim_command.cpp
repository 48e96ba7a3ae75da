// `inkshield sim`: plays one level of the game scene headless at 60 frames per second
// and prints the outcome (or, with --describe, the level's layout) as one JSON object.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "characters/BeeSpawnerController.h"
#include "characters/Player.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/GameScenes.h"
#include "core/LevelController.h"
#include "core/LevelResource.h"
#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input.h"
#include "engine/platform/headless.h"
#include "engine/platform/data_path.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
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

// A scripted stroke in world units.
struct Stroke {
  std::vector<ink::Vec2> points;
  double start = 0.5;  // seconds after the level loads
};

int Fail(const std::string& message) { return app::Refuse("sim", message); }

std::optional<std::string> LoadStroke(const std::string& path, Stroke& stroke) {
  std::string text;
  if (!ink::Resources::ReadFile(path, text)) return "cannot read the stroke file \"" + path + "\"";
  Json j = Json::parse(text, nullptr, false);
  const std::string where = "stroke file \"" + path + "\": ";
  if (j.is_discarded() || !j.is_object()) return where + "not a JSON object";
  if (!j.contains("points") || !j["points"].is_array()) return where + "\"points\" must be a list of [x, y]";
  for (size_t i = 0; i < j["points"].size(); ++i) {
    const Json& p = j["points"][i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return where + "point " + std::to_string(i) + " is not [x, y]";
    const ink::Vec2 v{p[0].get<float>(), p[1].get<float>()};
    if (!ink::math::IsFinite(v) || std::fabs(v.x) > 1e4f || std::fabs(v.y) > 1e4f)
      return where + "point " + std::to_string(i) + " is out of range";
    stroke.points.push_back(v);
  }
  if (j.contains("start")) {
    if (!j["start"].is_number() || !std::isfinite(j["start"].get<double>()) || j["start"].get<double>() < 0)
      return where + "\"start\" must be a number of seconds of 0 or more";
    stroke.start = j["start"].get<double>();
  }
  return std::nullopt;
}

// A fresh folder under the system's temporary folder, removed (store closed) when the
// run ends, since nobody could find it afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkshield-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDataDir() {
    if (path_.empty()) return;
    ink::Prefs::UseMemory();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// World units to four decimals: enough for a level check, readable in a terminal.
double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

Json Point(ink::Vec3 p) { return Json::array({Round(p.x), Round(p.y)}); }

const char* StageName(GameStage s) {
  switch (s) {
    case GameStage::idle: return "idle";
    case GameStage::playing: return "playing";
    case GameStage::win: return "win";
    case GameStage::lose: return "lose";
  }
  return "idle";
}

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

// Feeds the stroke to the pointer, one point per frame, through the camera.
class StrokePlayer {
 public:
  explicit StrokePlayer(const Stroke& stroke) : stroke_(stroke) {}
  // Called before each frame with the time since the level loaded.
  void BeforeFrame(double sinceLoad) {
    if (stroke_.points.empty() || next_ > stroke_.points.size()) return;
    if (next_ == 0 && sinceLoad + 1e-9 < stroke_.start) return;
    ink::Camera* cam = ink::Camera::main();
    if (!cam) return;
    const size_t i = next_ < stroke_.points.size() ? next_ : stroke_.points.size() - 1;
    const ink::Vec3 screen = cam->WorldToScreenPoint(ink::Vec3(stroke_.points[i]));
    const ink::PointerPhase phase = next_ == 0                       ? ink::PointerPhase::Down
                                    : next_ < stroke_.points.size() ? ink::PointerPhase::Move
                                                                     : ink::PointerPhase::Up;
    ink::Input::InjectPointer(phase, screen.xy());
    ++next_;
  }

 private:
  const Stroke& stroke_;
  size_t next_ = 0;  // the point to send next; size() means "release"
};

int RunSim(SimOptions o) {
  Stroke stroke;
  if (!o.strokeFile.empty())
    if (auto error = LoadStroke(o.strokeFile, stroke)) return Fail(*error);
  std::optional<TempDataDir> tempDir;  // outlives the engine below
  if (o.dataDir.empty()) o.dataDir = tempDir.emplace().path();
  if (o.dataDir.empty()) return Fail("cannot make a temporary data folder");
  if (auto error = app::UseDataFolder(o.dataDir)) return Fail(*error);
  app::ApplyAds(o.ads);

  ink::Log::SetQuiet(true);
  ink::Prefs::Open(o.dataDir + "/prefs.db");
  ink::Platform::SetHeadless(true);
  ink::AudioService::SetSilent(true);
  ink::Engine engine(ink::EngineConfig{1.0 / 60.0, 0.02f, 8});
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

  StrokePlayer player(stroke);
  const auto frames = static_cast<std::int64_t>(std::llround(o.seconds * 60.0));
  const double frameTime = engine.config().frameTime;
  for (std::int64_t f = 0; f < frames; ++f) {
    player.BeforeFrame(static_cast<double>(f) * frameTime);
    engine.Frame();
  }

  if (!o.screenshot.empty()) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!engine.Service<ink::RenderService>().Capture(rgba, w, h) ||
        !ink::WritePng(o.screenshot, w, h, rgba, error))
      return Fail("cannot write the screenshot \"" + o.screenshot + "\"" + (error.empty() ? "" : ": " + error));
  }

  const GameStage stage = gm->gameStage;
  const char* outcome = stage == GameStage::win ? "win" : stage == GameStage::lose ? "lose" : "none";
  auto* draw = lc && gm->CurrentLevelController() == lc ? lc->draw.get() : nullptr;
  auto* label = gm->levelCountTxt.get();
  Json result{{"level", o.level},
              {"resource", LevelResourcePath(o.level)},
              {"label", label ? label->text : ""},
              {"outcome", outcome},
              {"stage", StageName(stage)},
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
