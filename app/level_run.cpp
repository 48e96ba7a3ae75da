/*
 * Loads one level into an engine without a window, plays a stroke on it and reports what the level
 * holds and how the try went. The HeadlessLevel constructor loads the template, then the scene,
 * runs one frame and starts the level; a failure on the way leaves its reason in error_. Layout,
 * Describe and Play follow gm_ and lc_ unchecked, so they need a construction that left no error.
 * Describe is Layout turned into JSON, and Play advances the same engine, so a later Layout sees
 * the level as the play left it.
 */
#include "app/level_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "characters/BeeSpawnerController.h"
#include "characters/Player.h"
#include "flow/GameManager.h"
#include "vocabulary/GameScenes.h"
#include "flow/LevelController.h"
#include "flow/LevelTemplate.h"
#include "drawing/DrawingManager.h"
#include "engine/audio/audio_service.h"
#include "engine/core/core_settings.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"
#include "hazards/BlackHoleController.h"
#include "hazards/BombController.h"
#include "hazards/BoxController.h"
#include "hazards/FanController.h"
#include "hazards/ForbidController.h"
#include "hazards/IceTrigger.h"
#include "hazards/MoveFollowTargetX.h"
#include "hazards/Shuttle.h"
#include "hazards/SpiderController.h"
#include "hazards/SpikeController.h"
#include "hazards/Teleport.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "screens/UINavigation.h"

namespace app {

using Json = nlohmann::json;

namespace {

template <class T>
void CollectProps(const ink::GameObject& root, const char* kind, std::vector<LevelProp>& out) {
  // Positions are read at the moment of the call, so a prop that moves is listed where it stands
  // in the current frame.
  for (const T* c : root.GetComponentsInChildren<T>()) out.push_back({kind, c->transform().position().xy()});
}

// The top of the first solid scenery below `from` no deeper than `reach`; NaN when there
// is none or `from` is inside it.
float GroundBelow(ink::Vec2 from, float reach) {
  for (const ink::RaycastHit2D& hit : ink::Physics2D::LinecastAll(from, from - ink::Vec2{0, reach})) {
    const ink::Collider2D* c = hit.collider;
    // Triggers and anything not tagged Wall are passed over rather than ending the search, so
    // ground beneath them is still found.
    if (c->isTrigger || !c->gameObject()->CompareTag("Wall")) continue;
    // A distance of zero means the line began inside the collider, where the hit point is not a
    // surface.
    return hit.distance > 0 ? hit.point.y : std::numeric_limits<float>::quiet_NaN();
  }
  return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

// Numbers are cut to three decimals: a single point (1, 2) with start 0.5 gives {"points":
// [[1.000, 2.000]], "start": 0.500}. No points gives an empty list.
std::string StrokeFileText(const Stroke& stroke) {
  std::string text = "{\"points\": [";
  char buf[64];
  for (size_t i = 0; i < stroke.points.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s[%.3f, %.3f]", i ? ", " : "", stroke.points[i].x, stroke.points[i].y);
    text += buf;
  }
  std::snprintf(buf, sizeof buf, "], \"start\": %.3f}\n", stroke.start);
  return text + buf;
}

// Goes through the file text and back, so the stroke returned has the rounding a saved one has:
// 0.12345 becomes 0.123.
Stroke AsStored(const Stroke& stroke) {
  Stroke out;
  ReadStroke(Json::parse(StrokeFileText(stroke)), "", out);
  return out;
}

// Keeps the store that was current and puts an empty one in memory in its place, so what a try
// writes does not reach the player's store.
GameAside::GameAside() : store_(ink::Prefs::Exchange(std::make_unique<ink::MemoryStore>())) {
  wasSilent_ = ink::AudioService::SilentChosen();
  ink::AudioService::SetSilent(true);  // a try's sounds must not open an audio device
}

// Handing back the kept store drops the memory one with everything written to it. Nested objects
// must end in reverse order, or the wrong store is left current.
GameAside::~GameAside() {
  ink::AudioService::SetSilent(wasSilent_);
  ink::Prefs::Exchange(std::move(store_));
}

// Widening to double before scaling keeps the float's own tail out of the output: 0.1f is about
// 0.10000000149 and comes out as 0.1.
double RoundForReport(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

HeadlessLevel::HeadlessLevel(const LevelSource& level, const std::string& text)
    : source_(level), engine_(kHeadlessFrames) {
  const std::string what = level.IsFile() ? "level " + level.file
                                          : "level " + std::to_string(level.index) + " (" + level.Name() + ")";
  std::string why;
  // Empty text loads the level from its source; otherwise the given text is used under the level's
  // name.
  if (!(text.empty() ? LoadLevelTemplate(level, why) : LoadLevelTemplateText(text, level.Name(), why))) {
    error_ = what + " cannot be loaded: " + why;
    return;
  }
  if (!LoadGameScene(engine_)) {
    error_ = "the game scene cannot be loaded: " + ink::Resources::LastError();
    return;
  }
  engine_.Frame();  // every Start of the scene runs
  gm_ = GameManager::Instance.get();
  UINavigation* nav = UINavigation::Instance.get();
  if (!gm_ || !nav) {
    error_ = "the game scene has no GameManager or UINavigation";
    return;
  }
  if (level.IsFile())
    nav->StartLevelFile(level.file, text);
  else
    nav->StartLevel(level.index);
  // Kept for the whole life of the object: Play compares it with the current controller to notice
  // that the level was left.
  lc_ = gm_->CurrentLevelController();
  if (!lc_) error_ = what + " has no LevelController";
}

LevelLayout HeadlessLevel::Layout() const {
  LevelLayout layout;
  // The probe starts 0.3 above the dog's position, so ground level with that position is not taken
  // as being inside it. For a dog at y = 1 it runs from 1.3 down to -2.2.
  constexpr float kDogHead = 0.3f, kGroundReach = 3.5f;
  for (Player* dog : lc_->GetAllPlayer()) {
    const ink::Vec2 at = dog->transform().position().xy();
    layout.dogs.push_back(at);
    std::vector<float>& beside = layout.groundBeside.emplace_back();
    // An odd number of samples, centred on the dog: i = kGroundSamples is straight below it,
    // smaller i to the left, larger to the right.
    for (int i = 0; i <= 2 * kGroundSamples; ++i)
      beside.push_back(GroundBelow({at.x + static_cast<float>(i - kGroundSamples) * kGroundStep, at.y + kDogHead},
                                   kGroundReach));
  }
  for (auto& hive : lc_->beeSpawnLst)
    if (auto* h = hive.get()) layout.hives.push_back(h->transform().position().xy());
  if (const ink::GameObject* root = gm_->CurrentLevel()) {
    CollectProps<BombController>(*root, "bomb", layout.props);
    CollectProps<BlackHoleController>(*root, "black hole", layout.props);
    CollectProps<SpiderController>(*root, "spider", layout.props);
    CollectProps<SpikeController>(*root, "spike", layout.props);
    CollectProps<BoxController>(*root, "box", layout.props);
    CollectProps<FanController>(*root, "fan", layout.props);
    CollectProps<IceTrigger>(*root, "ice", layout.props);
    CollectProps<Teleport>(*root, "teleport", layout.props);
    CollectProps<ForbidController>(*root, "no-draw", layout.props);
    CollectProps<MoveFollowTargetX>(*root, "chaser", layout.props);
    CollectProps<Shuttle>(*root, "mover", layout.props);
  }
  layout.lineLimit = lc_->inkLimit;
  auto* draw = lc_->draw.get();
  layout.inkBudget = draw ? draw->lengthLimit : 0.0f;
  if (ink::Camera* cam = ink::Camera::main()) {
    layout.viewMin = cam->ViewportToWorldPoint({0, 0, 0}).xy();
    layout.viewMax = cam->ViewportToWorldPoint({1, 1, 0}).xy();
  }
  return layout;
}

Json HeadlessLevel::Describe() const {
  const LevelLayout layout = Layout();
  auto points = [](const std::vector<ink::Vec2>& list) {
    Json out = Json::array();
    for (ink::Vec2 p : list) out.push_back(Json::array({RoundForReport(p.x), RoundForReport(p.y)}));
    return out;
  };
  Json view = Json::array();
  // Without a main camera the view stays an empty array instead of four made-up numbers.
  if (ink::Camera::main())
    view = Json::array({RoundForReport(layout.viewMin.x), RoundForReport(layout.viewMin.y),
                        RoundForReport(layout.viewMax.x), RoundForReport(layout.viewMax.y)});
  Json props = Json::array();
  for (const LevelProp& p : layout.props)
    props.push_back({{"kind", p.kind}, {"at", Json::array({RoundForReport(p.at.x), RoundForReport(p.at.y)})}});
  Json out = source_.IsFile() ? Json{{"file", source_.file}}
                              : Json{{"level", source_.index}, {"resource", source_.Name()}};
  out.update(Json{
              {"dogs", points(layout.dogs)},
              {"hives", points(layout.hives)},
              {"props", props},
              {"lineLimit", RoundForReport(layout.lineLimit)},
              {"inkBudget", RoundForReport(layout.inkBudget)},
              {"view", view}});
  return out;
}

PlayResult HeadlessLevel::Play(const Stroke& stroke, double seconds, bool stopWhenDecided,
                                const std::function<void()>& afterFrame) {
  PlayResult r;
  StrokePlayer player(stroke);
  const double frameTime = engine_.config().frameTime;
  // Rounded, not truncated, so a quotient a hair under a whole number loses no frame: 2 seconds at
  // 1/60 gives 120.
  const auto frames = static_cast<std::int64_t>(std::llround(seconds / frameTime));
  for (; r.frames < frames; ++r.frames) {
    // A released stroke that is not a body by now never will be: the hives stay shut.
    if (stopWhenDecided && (gm_->gameStage == GameStage::win || gm_->gameStage == GameStage::lose ||
                            (player.done() && !gm_->IsDrawnCompleted()) || gm_->CurrentLevelController() != lc_))
      break;
    // The stroke's clock is simulated time from this call's first frame, so a slow machine plays
    // it the same. It goes before Frame so that this frame sees the input.
    player.BeforeFrame(static_cast<double>(r.frames) * frameTime);
    // The store's counter is a running total in nanoseconds; the difference around the frame is
    // that frame's share, 2500000 being 2.5 ms.
    const std::int64_t storeBefore = ink::Prefs::Current().busyNanoseconds();
    const auto began = std::chrono::steady_clock::now();
    engine_.Frame();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    r.longestStoreMs =
        std::max(r.longestStoreMs, static_cast<double>(ink::Prefs::Current().busyNanoseconds() - storeBefore) / 1e6);
    if (afterFrame) afterFrame();
    if (took > ink::kMaxFrameSeconds) {
      r.stall = "frame " + std::to_string(r.frames + 1) + " took " + std::to_string(std::lround(took * 1000)) +
                " ms, over the " + std::to_string(std::lround(ink::kMaxFrameSeconds * 1000)) +
                " ms limit; the level was stopped";
      // The break skips the loop's own increment, so the stalled frame is counted here.
      ++r.frames;
      break;
    }
  }
  r.stage = gm_->gameStage;
  r.leftLevel = gm_->CurrentLevelController() != lc_;
  r.fill = gm_->Fill();
  r.stars = r.stage == GameStage::win ? GameManager::StarsForFill(r.fill) : 0;
  // Once the level has been left, lc_ may point to a destroyed controller, so it is compared but
  // not followed, and ink is reported as 0.
  auto* draw = gm_->CurrentLevelController() == lc_ ? lc_->draw.get() : nullptr;
  r.ink = draw ? draw->lineLength : 0.0f;
  return r;
}

}  // namespace app
