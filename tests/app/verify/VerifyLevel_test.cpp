// How the level-proving bot plays its tries, in-process on the fixture levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_run.h"
#include "app/level_run.h"
#include "app/verify/verify_candidates.h"
#include "app/verify/verify_hud.h"
#include "app/verify/verify_level.h"
#include "app/verify/verify_update.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"
#include "verify_fixture.h"

namespace {

namespace fs = std::filesystem;

class VerifyLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = ink::Resources::AssetsRoot();
    ink::Resources::SetAssetsRoot(fixture.assets().string());
    ASSERT_FALSE(app::PrepareHeadlessRun(std::getenv("INKSHIELD_DATA_DIR")).has_value());
  }
  void TearDown() override { ink::Resources::SetAssetsRoot(savedRoot); }
  static app::LevelLayout LayoutOf(int index) {
    ink::Prefs::UseMemory();
    app::HeadlessLevel level(index);
    EXPECT_TRUE(level.error().empty()) << level.error();
    return level.error().empty() ? level.Layout() : app::LevelLayout{};
  }
  VerifyFixtureAssets fixture{"ink_verify_level"};
  std::string savedRoot;
};

// A stroke pressed on the replay button that shields the dog and comes back to the
// button: the release clicks it and the game restarts the level, so the try says nothing
// about the level, however the restarted one ends.
TEST_F(VerifyLevelTest, AStrokeThatPressesTheReplayButtonProvesNothing) {
  const app::LevelLayout layout = LayoutOf(0);
  ink::Vec2 replay{};
  {
    ink::Prefs::UseMemory();
    app::HeadlessLevel level(0);
    for (const auto& button : UINavigation::Instance->buttonsIngame)
      if (button && button->name == "ReplayButton") replay = button->transform.position().xy();
  }
  ASSERT_NE(replay.y, 0.0f) << "no replay button";

  app::Stroke shield;
  for (const app::Candidate& c : app::SimpleFamily(layout, {0.5}))
    if (app::PlayTry(0, shield = app::Trace(c)).stage == GameStage::win) break;
  ASSERT_EQ(app::PlayTry(0, shield).stage, GameStage::win);

  app::Stroke throughTheButton = shield;
  throughTheButton.points.insert(throughTheButton.points.begin(), replay);
  throughTheButton.points.insert(throughTheButton.points.end(), 4, replay);
  EXPECT_EQ(app::PlayTry(0, throughTheButton).stage, GameStage::idle);
}

// The stored win is also played shifted eight ways; a sloppy stroke that earns as many
// stars as the clean one is reported to the designer.
TEST_F(VerifyLevelTest, TheStoredWinIsShiftedAndTheSloppyStrokeWeighed) {
  const app::LevelLayout layout = LayoutOf(0);
  app::Stroke win;
  for (const app::Candidate& c : app::SimpleFamily(layout, {0.5}))
    if (app::PlayTry(0, win = app::AsStored(app::Trace(c))).stage == GameStage::win) break;
  const fs::path strokes = fixture.assets() / "levels" / "strokes";
  fs::create_directories(strokes);
  for (const char* kind : {"win", "sloppy"}) std::ofstream(strokes / ("Level-1." + std::string(kind) + ".json")) << app::StrokeFileText(win);

  const app::LevelReport r = app::VerifyLevel(1, app::VerifySettings{});
  EXPECT_EQ(r.shifts, 8);
  EXPECT_GE(r.shiftWins, 4) << "a simple win on open ground survives most small shifts";
  EXPECT_TRUE(r.hasSloppy);
  EXPECT_EQ(r.sloppyStage, GameStage::win);
  const std::string warning = "the stored sloppy stroke earns " + std::to_string(r.sloppyStars) +
                              " stars, no fewer than the stored win's " + std::to_string(r.sloppyStars);
  EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(), warning), r.warnings.end()) << warning;
}

// Asked to, the bot drafts hasty copies of the clean stroke where the stored sloppy one
// earns as many stars, keeps the first that wins with fewer, and writes it beside the win.
TEST_F(VerifyLevelTest, AHastyDraftOfTheCleanStrokeBecomesTheSloppyOne) {
  const app::LevelLayout layout = LayoutOf(0);
  app::Stroke win;
  app::PlayResult played;
  for (const app::Candidate& c : app::SimpleFamily(layout, {0.5}))
    if ((played = app::PlayTry(0, win = app::AsStored(app::Trace(c)))).stage == GameStage::win && played.stars == 3)
      break;
  ASSERT_EQ(played.stars, 3) << "the fixture level has a three-star simple win";
  const fs::path strokes = fixture.assets() / "levels" / "strokes";
  fs::create_directories(strokes);
  for (const char* kind : {"win", "sloppy"}) std::ofstream(strokes / ("Level-1." + std::string(kind) + ".json")) << app::StrokeFileText(win);

  app::VerifySettings settings;
  settings.draftSloppy = true;
  const app::LevelReport r = app::VerifyLevel(1, settings);
  ASSERT_TRUE(r.sloppyDrafted);
  EXPECT_EQ(r.sloppyStage, GameStage::win);
  EXPECT_GE(r.sloppyStars, 1);
  EXPECT_LT(r.sloppyStars, 3);
  EXPECT_EQ(r.sloppy.start, win.start);
  EXPECT_GT(app::PlayTry(0, r.sloppy).ink, played.ink) << "haste wastes ink";

  EXPECT_EQ(app::WriteSloppyStrokes({r}).size(), 1u);
  app::Stroke written;
  ASSERT_FALSE(app::LoadStroke((strokes / "Level-1.sloppy.json").string(), written).has_value());
  EXPECT_EQ(written.points, r.sloppy.points);
  // A level whose sloppy stroke already does its job gets no draft.
  EXPECT_FALSE(app::VerifyLevel(1, settings).sloppyDrafted);
}

// The region comes from the game scene's HUD and the banner; a level object in it is
// named, scenery that runs on under the banner is not.
TEST_F(VerifyLevelTest, LevelObjectsUnderTheHudAreNamed) {
  std::string text;
  ASSERT_TRUE(ink::Resources::ReadFile((fixture.assets() / "levels" / "Level-1.json").string(), text));
  auto intrusions = [&](const std::string& hiveY, const std::string& groundY) {
    nlohmann::json level = nlohmann::json::parse(text);
    for (nlohmann::json& child : level["children"]) {
      if (child["name"] == "Hive") child["position"][1] = std::stof(hiveY);
      if (child["name"] == "Ground") child["position"][1] = std::stof(groundY);
    }
    ink::Prefs::UseMemory();
    app::HeadlessLevel played(LevelSource::File((fixture.dir() / "Edited.json").string()), level.dump());
    EXPECT_TRUE(played.error().empty()) << played.error();
    return played.error().empty() ? app::HudIntrusions(played) : std::vector<std::string>{"not played"};
  };
  {
    ink::Prefs::UseMemory();
    app::HeadlessLevel level(0);
    std::vector<std::string> names;
    for (const app::HudRect& r : app::HudSafeRegion(level)) {
      names.push_back(r.name);
      // Where the scene places them (world units), hidden or not at the start.
      if (r.name == "TopBar") {
        EXPECT_NEAR(r.box.min.y, 5.45f - 0.8f, 1e-3f);
      }
      if (r.name == "CountdownBox") {
        EXPECT_NEAR(r.box.center().y, 5.9f, 1e-3f);  // in the top bar
      }
      if (r.name == "banner") {
        EXPECT_NEAR(r.box.max.y, -6.4f + 1.0f, 1e-3f);
      }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"TopBar", "CountdownBox", "BackButton", "ReplayButton", "HintButton",
                                               "banner"}));
  }
  struct Case {
    const char* what;
    const char *hiveY, *groundY;  // level units
    std::vector<std::string> named;
  } cases[] = {
      {"as made: the ground's foot under the banner is fine", "4.6", "-6.2", {}},
      {"a hive up in the top bar", "6.6", "-6.2", {"Hive enters the TopBar"}},
      {"ground whose top is under the banner", "4.6", "-8", {"Ground enters the banner"}},
  };
  for (const Case& c : cases) EXPECT_EQ(intrusions(c.hiveY, c.groundY), c.named) << c.what;
}

// A level's own camera follows the dog: the interface stays on the screen and the world
// moves under it, so a hive clear of the region as the level opens can come under a button.
TEST_F(VerifyLevelTest, AFollowingCameraMovesTheWorldUnderTheHud) {
  std::string text;
  ASSERT_TRUE(ink::Resources::ReadFile((fixture.assets() / "levels" / "Level-1.json").string(), text));
  const nlohmann::json camera = nlohmann::json::parse(R"({"name": "FollowCamera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 6.4},
      {"type": "SmoothCamera", "target": "Dog", "fixedY": 0}]})");
  for (bool follows : {false, true}) {
    nlohmann::json level = nlohmann::json::parse(text);
    for (nlohmann::json& child : level["children"])
      if (child["name"] == "Dog") child["position"][0] = -1.6;
    if (follows) level["children"].push_back(camera);
    ink::Prefs::UseMemory();
    app::HeadlessLevel played(LevelSource::File((fixture.dir() / "Followed.json").string()), level.dump());
    ASSERT_TRUE(played.error().empty()) << played.error();
    app::HudWatch watch;
    watch.Begin(played);
    watch.Look();
    EXPECT_TRUE(watch.intrusions().empty()) << "as the level opens, camera following: " << follows;
    played.Play(app::Stroke{}, 1.5, false, [&] { watch.Look(); });
    EXPECT_EQ(watch.intrusions(),
              follows ? std::vector<std::string>{"Hive enters the HintButton"} : std::vector<std::string>{});
  }
}

// In-process, as an editor calls it: a template's text that is on no disk, progress after
// every try, a stop when asked, and the caller's store as it was.
TEST_F(VerifyLevelTest, AToolProvesATemplateTextReportsProgressAndStops) {
  std::string text;
  ASSERT_TRUE(ink::Resources::ReadFile((fixture.assets() / "levels" / "Level-1.json").string(), text));
  ink::Prefs::UseMemory();
  ink::Prefs::SetInt("mine", 7);
  std::atomic<bool> stop = false;
  std::vector<int> seen;
  const app::VerifyControl control{[&](const app::VerifyProgress& p) {
                                     seen.push_back(p.tries);
                                     if (p.tries == 5) stop = true;
                                   },
                                   &stop};
  const app::LevelReport r = app::VerifyLevel(
      app::VerifyTarget::File((fixture.dir() / "Unsaved.json").string(), text), app::VerifySettings{}, control);
  EXPECT_EQ(r.error, "cancelled");
  EXPECT_EQ(r.tries, 5);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ink::Prefs::GetInt("mine"), 7);

  const app::LevelReport whole = app::VerifyLevel(
      app::VerifyTarget::File((fixture.dir() / "Unsaved.json").string(), text), app::VerifySettings{});
  EXPECT_TRUE(whole.Proven()) << whole.error;
  EXPECT_EQ(whole.Name(), "Unsaved");
}

// While the crate of Level-4 falls, when the line is drawn matters: the family is tried
// at two drawing times there, at one on the still Level-1 of the same layout.
TEST_F(VerifyLevelTest, ALevelInMotionGetsTheFamilyAtTwoDrawingTimes) {
  const size_t shapes = app::SimpleFamily(LayoutOf(0), {0.5}).size();
  app::VerifySettings settings;
  EXPECT_EQ(app::VerifyLevel(1, settings).familySize, static_cast<int>(shapes));
  const app::LevelReport moving = app::VerifyLevel(4, settings);
  EXPECT_EQ(moving.familySize, static_cast<int>(2 * shapes));
  EXPECT_TRUE(moving.Proven());
}

// A level whose every frame is made slow by a hook stops at its first frame over the
// watchdog's limit, and says which frame and by how much.
TEST_F(VerifyLevelTest, AFrameOverTheWatchdogsLimitStopsThePlayAndSaysSo) {
  ink::Prefs::UseMemory();
  app::HeadlessLevel level(0);
  ASSERT_TRUE(level.error().empty()) << level.error();
  ink::Engine& engine = level.engine();
  const std::int64_t slowFrom = engine.frameCount() + 4;
  engine.AddHook(ink::Phase::Tweens, 0, [&] {
    if (engine.frameCount() >= slowFrom) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  const app::PlayResult r = level.Play(app::Stroke{}, 10, false);
  EXPECT_EQ(r.frames, 4);
  EXPECT_NE(r.stall.find("frame 4 took 3"), std::string::npos) << r.stall;
  EXPECT_NE(r.stall.find("over the 250 ms limit"), std::string::npos) << r.stall;
}

}  // namespace
