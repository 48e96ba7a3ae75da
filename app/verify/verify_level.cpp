#include "app/verify/verify_level.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "app/verify/verify_candidates.h"
#include "app/verify/verify_hud.h"
#include "app/verify/verify_search.h"
#include "app/verify/verify_sloppy.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "drawing/DrawingManager.h"
#include "engine/core/resources.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Control points the search breeds from when it starts from a stored stroke.
constexpr size_t kStoredControls = 7;
constexpr float kMaxShift = 0.15f;  // robustness: world units
constexpr float kMaxScale = 0.05f;
constexpr double kRobustEnough = 0.5;  // a best stroke under this is too fiddly
constexpr size_t kBestCandidates = 3;  // winners weighed for robustness at most

// The level's stored stroke of `kind` ("win", "lose", "sloppy"), if it has one; a file
// that is not a stroke adds a warning.
std::optional<Stroke> StoredStroke(const VerifyTarget& target, const std::string& kind, std::vector<std::string>& warnings) {
  Stroke s;
  const std::string path = target.StrokeFile(kind);
  if (!std::filesystem::exists(path)) return std::nullopt;
  if (auto error = LoadStroke(path, s)) {
    warnings.push_back(*error);
    return std::nullopt;
  }
  if (s.points.size() < 2) {
    warnings.push_back("the stored " + kind + " stroke has fewer than two points");
    return std::nullopt;
  }
  return s;
}

// The plays of the stored strokes that exist: the win (and its shifted copies), the
// sloppy one, the lose.
int StoredTries(const VerifyTarget& target) {
  auto has = [&](const char* kind) { return std::filesystem::exists(target.StrokeFile(kind)); };
  return (has("win") ? 1 + 2 * static_cast<int>(std::size(kShifts)) : 0) + has("sloppy") + has("lose");
}

// "win", "lose" or "none", as `sim` names an outcome.
const char* Outcome(GameStage stage) {
  return stage == GameStage::win ? "win" : stage == GameStage::lose ? "lose" : "none";
}

// "wins", "loses", or what else the play came to.
std::string Came(const PlayResult& r) {
  return r.stage == GameStage::win ? "wins" : r.stage == GameStage::lose ? "loses" : "decides nothing";
}

// Whether a body other than the drawing tip moves in the first seconds with nothing drawn.
bool MovesBeforeDrawing(HeadlessLevel& level, std::string& stall, HudWatch& hud) {
  constexpr double kWatch = 1.5;     // seconds
  constexpr float kStill = 0.05f;    // world units
  ink::GameObject* root = level.gameManager().CurrentLevel();
  const DrawingManager* draw = level.controller().draw.get();
  const ink::GameObject* tip = draw ? draw->mousePointer.get() : nullptr;
  if (!root) return false;
  std::vector<std::pair<ink::Ref<ink::Rigidbody2D>, ink::Vec2>> bodies;
  for (ink::Rigidbody2D* rb : root->GetComponentsInChildren<ink::Rigidbody2D>())
    if (rb->gameObject() != tip && rb->bodyType != ink::RigidbodyType2D::Static)
      bodies.emplace_back(rb, rb->transform().position().xy());
  stall = level.Play(Stroke{}, kWatch, false, [&] { hud.Look(); }).stall;
  for (const auto& [rb, at] : bodies)
    if (const ink::Rigidbody2D* body = rb.get(); body && ink::Distance(body->transform().position().xy(), at) > kStill)
      return true;
  return false;
}

// Copies of the stroke, by turns shifted by up to kMaxShift in any direction and scaled
// round its centre by up to kMaxScale.
std::vector<Stroke> Variations(const Stroke& best, int count, std::uint32_t seed) {
  constexpr float kTurn = 6.2831853f;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), scale(1 - kMaxScale, 1 + kMaxScale);
  ink::Vec2 centre{};
  for (ink::Vec2 p : best.points) centre = centre + p;
  centre = centre / static_cast<float>(std::max<size_t>(best.points.size(), 1));
  std::vector<Stroke> out;
  for (int i = 0; i < count; ++i) {
    Stroke v = best;
    if (i % 2 == 0) {
      const float angle = unit(rng) * kTurn, reach = kMaxShift * std::sqrt(unit(rng));
      const ink::Vec2 d{reach * std::cos(angle), reach * std::sin(angle)};
      for (ink::Vec2& p : v.points) p = p + d;
    } else {
      const float k = scale(rng);
      for (ink::Vec2& p : v.points) p = centre + (p - centre) * k;
    }
    out.push_back(std::move(v));
  }
  return out;
}

Json StrokeJson(const Stroke& s) { return Json::parse(StrokeFileText(s)); }

Stroke StrokeFrom(const Json& j) {
  Stroke s;
  ReadStroke(j, "", s);
  return s;
}

}  // namespace

std::string VerifyTarget::StrokeFile(const std::string& kind) const {
  const std::filesystem::path template_ =
      source.IsFile() ? std::filesystem::path(source.file) : std::filesystem::path(ink::Resources::FilePath(source.Name()));
  return (template_.parent_path() / "strokes" / (template_.stem().string() + "." + kind + ".json")).string();
}

std::string LevelReport::Name() const {
  return file.empty() ? "Level-" + std::to_string(number) : std::filesystem::path(file).stem().string();
}

PlayResult PlayTry(const VerifyTarget& target, const Stroke& stroke, HudWatch* hud) {
  GameAside aside;
  HeadlessLevel level(target.source, target.text);
  if (!level.error().empty()) return {};
  std::function<void()> look;
  if (hud) {
    hud->Begin(level);
    look = [hud] { hud->Look(); };
  }
  PlayResult r = level.Play(stroke, kTrySeconds, true, look);
  if (r.leftLevel) r.stage = GameStage::idle;  // a press on a control proves nothing
  return r;
}

PlayResult PlayTry(int index, const Stroke& stroke) {
  return PlayTry(VerifyTarget{LevelSource::Campaign(index), "", index + 1}, stroke);
}

LevelReport VerifyLevel(const VerifyTarget& target, const VerifySettings& settings, const VerifyControl& control) {
  const auto began = std::chrono::steady_clock::now();
  LevelReport report;
  report.number = target.number;
  report.file = target.source.file;
  const std::string file = target.source.IsFile() ? target.source.file : ink::Resources::FilePath(target.source.Name());
  if (target.text.empty() && !std::filesystem::exists(file)) {
    report.error = "no template " + file;
    return report;
  }
  LevelLayout layout;
  bool moving = false;
  HudWatch hud;
  {
    GameAside aside;
    HeadlessLevel level(target.source, target.text);
    if (!level.error().empty()) {
      report.error = level.error();
      return report;
    }
    layout = level.Layout();
    // The level as it opens and through its first seconds, then through the stored win.
    hud.Begin(level);
    hud.Look();
    std::string stall;
    moving = MovesBeforeDrawing(level, stall, hud);
    if (!stall.empty()) {
      report.error = stall;
      report.stalled = true;
      return report;
    }
  }
  // A file is seeded by its name, so the same file always takes the same path.
  const auto seed = static_cast<std::uint32_t>(target.number ? static_cast<size_t>(target.number)
                                                             : std::hash<std::string>{}(report.Name())) *
                    2654435761u;

  // Strokes are played as their file would hold them, so a stroke written back replays
  // exactly.
  // A try that stalled ends the level's verification: every later try says nothing.
  const char* phase = "stored strokes";
  const std::vector<Candidate> dashes = CarelessDashes(layout);
  // When the level is already in motion, when the line is drawn matters.
  const std::vector<Candidate> family =
      SimpleFamily(layout, moving ? std::vector<double>{0.5, 3.0} : std::vector<double>{0.5});
  int planned = StoredTries(target) + static_cast<int>(dashes.size() + family.size()) + settings.variations;
  auto cancelled = [&] { return control.cancel && control.cancel->load(); };
  auto play = [&](Stroke& s, HudWatch* watch = nullptr) {
    if (report.stalled) return PlayResult{};
    s = AsStored(s);
    if (cancelled()) return PlayResult{};
    ++report.tries;
    const PlayResult r = PlayTry(target, s, watch);
    if (!r.stall.empty()) {
      report.error = r.stall;
      report.stalled = true;
    }
    if (control.progress) control.progress({report.tries, std::max(planned, report.tries), phase});
    return r;
  };
  // Every try that decided something, for the search to breed from.
  std::vector<Scored> pool;
  // Every winning stroke, as the candidates for the best one.
  struct Win {
    std::string by;
    Stroke stroke;
    PlayResult result;
  };
  std::vector<Win> wins;
  auto considerWin = [&](const std::string& by, const Stroke& s, const PlayResult& r) {
    if (r.stage == GameStage::win) wins.push_back({by, s, r});
  };
  auto considerLoss = [&](const std::string& by, const Stroke& s, const PlayResult& r) {
    if (r.stage != GameStage::lose || report.losable) return;
    report.losable = true;
    report.loseBy = by;
    report.lose = s;
  };

  std::optional<Win> clean;  // the stored win, when it wins
  if (auto stored = StoredStroke(target, "win", report.warnings)) {
    const PlayResult r = play(*stored, &hud);
    if (r.stage == GameStage::win) clean = Win{"stored", *stored, r};
    if (r.stage != GameStage::win) report.warnings.push_back("the stored win stroke " + Came(r));
    considerWin("stored", *stored, r);
    considerLoss("stored win", *stored, r);
    pool.push_back({{"stored", ControlsOf(stored->points, kStoredControls), stored->start}, r});
    for (ink::Vec2 axis : {ink::Vec2{1, 0}, ink::Vec2{0, 1}})
      for (float by : kShifts) {
        Stroke shifted = *stored;
        for (ink::Vec2& p : shifted.points) p = p + axis * by;
        ++report.shifts;
        if (play(shifted).stage == GameStage::win) ++report.shiftWins;
      }
  }
  report.hudIntrusions = hud.intrusions();
  if (auto sloppy = StoredStroke(target, "sloppy", report.warnings)) {
    const PlayResult r = play(*sloppy);
    report.hasSloppy = true;
    report.sloppyStage = r.stage;
    report.sloppyStars = r.stars;
    const int cleanStars = clean ? clean->result.stars : 0;
    if (r.stage != GameStage::win)
      report.warnings.push_back("the stored sloppy stroke " + Came(r));
    else if (cleanStars && r.stars >= cleanStars)
      report.warnings.push_back("the stored sloppy stroke earns " + std::to_string(r.stars) +
                                " stars, no fewer than the stored win's " + std::to_string(cleanStars));
  }
  if (auto stored = StoredStroke(target, "lose", report.warnings)) {
    const PlayResult r = play(*stored);
    if (r.stage != GameStage::lose) report.warnings.push_back("the stored lose stroke " + Came(r));
    considerLoss("stored", *stored, r);
  }
  // A careless dash proves the level can be lost; one that wins is a fault of the level.
  phase = "careless dashes";
  for (const Candidate& dash : dashes) {
    Stroke s = Trace(dash);
    const PlayResult r = play(s);
    ++report.dashes;
    if (r.stage == GameStage::win && report.dashWins++ == 0) report.dashWinBy = dash.name;
    considerLoss(dash.name, s, r);
  }

  report.familySize = static_cast<int>(family.size());
  phase = "simple family";
  for (const Candidate& c : family) {
    Stroke s = Trace(c);
    const PlayResult r = play(s);
    if (r.stage == GameStage::win) {
      ++report.familyWins;
      report.simple3Star |= r.stars == 3;
      report.familyWinners.push_back(c.name + ": " + std::to_string(r.stars));
    }
    considerWin(c.name, s, r);
    considerLoss(c.name, s, r);
    pool.push_back({c, r});
  }

  const Judge judge = [&](const Candidate& c) {
    Stroke s = Trace(c);
    const PlayResult r = play(s);
    considerWin(c.name, s, r);
    considerLoss(c.name, s, r);
    return r;
  };
  phase = "search";
  if (wins.empty()) {
    const std::vector<Candidate> seeds = SearchSeeds(layout);
    planned += static_cast<int>(seeds.size()) + settings.searchBudget;
    for (const Candidate& c : seeds) pool.push_back({c, judge(c)});
  }
  if (wins.empty()) Evolve(pool, judge, settings.searchBudget, seed, false);
  if (!wins.empty() && settings.refine) {
    planned += settings.refineBudget;
    Evolve(pool, judge, settings.refineBudget, seed + 1, true);
  }

  // The best stroke: the most stars, then the least ink, unless it is fiddly (under half
  // of its variations win) and one of the next few winners is not.
  std::stable_sort(wins.begin(), wins.end(), [](const Win& a, const Win& b) {
    return a.result.stars != b.result.stars ? a.result.stars > b.result.stars : a.result.ink < b.result.ink;
  });
  // The share of the variations of `best` that win; it gives up, returning nothing, as
  // soon as it can no longer reach more than `toBeat`.
  auto robustness = [&](const Stroke& best, double toBeat) -> std::optional<double> {
    std::vector<Stroke> variations = Variations(best, settings.variations, seed + 2);
    if (variations.empty()) return 0.0;
    const double count = static_cast<double>(variations.size());
    int held = 0, left = static_cast<int>(variations.size());
    for (Stroke& v : variations) {
      if (play(v).stage == GameStage::win) ++held;
      if ((held + --left) / count <= toBeat) return std::nullopt;
    }
    return held / count;
  };
  phase = "robustness";
  // One winner of each origin is weighed: the search's children are near copies of each
  // other, so the next candidate worth weighing comes from elsewhere.
  const Win* chosen = nullptr;
  std::vector<std::string> weighed;
  for (const Win& w : wins) {
    if (weighed.size() == kBestCandidates || (chosen && report.robustness >= kRobustEnough)) break;
    if (chosen && w.result.stars < chosen->result.stars) break;
    if (std::find(weighed.begin(), weighed.end(), w.by) != weighed.end()) continue;
    weighed.push_back(w.by);
    const std::optional<double> share = robustness(w.stroke, chosen ? report.robustness : -1.0);
    if (share) chosen = &w, report.robustness = *share;
  }
  if (chosen) {
    report.winnable = true;
    report.winBy = chosen->by;
    report.win = chosen->stroke;
    report.stars = chosen->result.stars;
    report.ink = chosen->result.ink;
    report.fill = chosen->result.fill;
  }
  // A sloppy stroke is drafted from the clean solution: the stored win, else the best.
  const Win* from = clean ? &*clean : chosen;
  const bool sloppyDone = report.hasSloppy && report.sloppyStage == GameStage::win && from &&
                          report.sloppyStars < from->result.stars;
  if (settings.draftSloppy && from && from->result.stars > 1 && !sloppyDone) {
    phase = "sloppy drafts";
    for (Stroke& draft : SloppyDrafts(from->stroke)) {
      const PlayResult r = play(draft);
      if (r.stage != GameStage::win || r.stars >= from->result.stars) continue;
      report.hasSloppy = report.sloppyDrafted = true;
      report.sloppyStage = r.stage;
      report.sloppyStars = r.stars;
      report.sloppy = draft;
      break;
    }
  }
  if (cancelled()) report.error = "cancelled";
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return report;
}

Json ReportToJson(const LevelReport& r) {
  Json j{{"level", r.number}, {"proven", r.Proven()}};
  if (!r.file.empty()) j["file"] = r.file;
  if (!r.error.empty()) j["error"] = r.error;
  if (r.stalled) j["stalled"] = true;
  j["winnable"] = r.winnable;
  if (r.winnable)
    j["win"] = {{"by", r.winBy}, {"stars", r.stars}, {"ink", RoundForReport(r.ink)},
                {"fill", RoundForReport(r.fill)}, {"stroke", StrokeJson(r.win)}};
  j["losable"] = r.losable;
  if (r.losable) j["lose"] = {{"by", r.loseBy}, {"stroke", StrokeJson(r.lose)}};
  if (r.hasSloppy) j["sloppy"] = {{"outcome", Outcome(r.sloppyStage)}, {"stars", r.sloppyStars}};
  if (r.sloppyDrafted) j["sloppy"]["drafted"] = StrokeJson(r.sloppy);
  j["family"] = {{"size", r.familySize}, {"wins", r.familyWins}};
  if (!r.familyWinners.empty()) j["family"]["winners"] = r.familyWinners;
  j["easyShare"] = RoundForReport(static_cast<float>(r.EasyShare()));
  j["simple_wins"] = r.SimpleWins();
  j["simple_3star"] = r.simple3Star;
  j["careless_wins"] = r.CarelessWins();
  j["careless"] = {{"dashes", r.dashes}, {"wins", r.dashWins}};
  if (r.CarelessWins()) j["careless"]["by"] = r.dashWinBy;
  if (r.shifts) j["shifts"] = {{"tried", r.shifts}, {"won", r.shiftWins}};
  j["hud_safe"] = r.HudSafe();
  if (!r.HudSafe()) j["hud"] = r.hudIntrusions;
  j["robustness"] = RoundForReport(static_cast<float>(r.robustness));
  if (!r.warnings.empty()) j["warnings"] = r.warnings;
  j["tries"] = r.tries;
  j["seconds"] = std::round(r.seconds * 1000) / 1000;
  return j;
}

LevelReport ReportFromJson(const Json& j) {
  LevelReport r;
  r.number = j.value("level", 0);
  r.file = j.value("file", "");
  r.error = j.value("error", "");
  r.stalled = j.value("stalled", false);
  r.winnable = j.value("winnable", false);
  if (r.winnable) {
    const Json& w = j["win"];
    r.winBy = w.value("by", "");
    r.stars = w.value("stars", 0);
    r.ink = w.value("ink", 0.0f);
    r.fill = w.value("fill", 0.0f);
    r.win = StrokeFrom(w["stroke"]);
  }
  r.losable = j.value("losable", false);
  if (r.losable) {
    r.loseBy = j["lose"].value("by", "");
    r.lose = StrokeFrom(j["lose"]["stroke"]);
  }
  if (j.contains("sloppy")) {
    const std::string outcome = j["sloppy"].value("outcome", "");
    r.hasSloppy = true;
    r.sloppyStage = outcome == "win" ? GameStage::win : outcome == "lose" ? GameStage::lose : GameStage::idle;
    r.sloppyStars = j["sloppy"].value("stars", 0);
    r.sloppyDrafted = j["sloppy"].contains("drafted");
    if (r.sloppyDrafted) r.sloppy = StrokeFrom(j["sloppy"]["drafted"]);
  }
  r.familySize = j["family"].value("size", 0);
  r.familyWins = j["family"].value("wins", 0);
  r.familyWinners = j["family"].value("winners", std::vector<std::string>{});
  r.simple3Star = j.value("simple_3star", false);
  if (j.contains("careless")) {
    r.dashes = j["careless"].value("dashes", 0);
    r.dashWins = j["careless"].value("wins", 0);
    r.dashWinBy = j["careless"].value("by", "");
  }
  if (j.contains("shifts")) {
    r.shifts = j["shifts"].value("tried", 0);
    r.shiftWins = j["shifts"].value("won", 0);
  }
  r.robustness = j.value("robustness", 0.0);
  r.hudIntrusions = j.value("hud", std::vector<std::string>{});
  r.warnings = j.value("warnings", std::vector<std::string>{});
  r.tries = j.value("tries", 0);
  r.seconds = j.value("seconds", 0.0);
  return r;
}

}  // namespace app
