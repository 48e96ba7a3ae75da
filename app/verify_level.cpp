/*
 * Judges one level by playing strokes on it in a headless engine, and turns the resulting report
 * into JSON and back. The evidence comes in stages: stored strokes, careless dashes while no loss
 * is known, a family of simple strokes, a search, and varied copies of the winning stroke. Every
 * play goes through one lambda that puts the stroke in its stored form and counts the try, while
 * two others keep the win with the least ink and the first loss. Results in the pool feed the
 * search, and the random seeds derive from the level number.
 */
#include "app/verify_level.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "app/verify_candidates.h"
#include "app/verify_search.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Control points the search breeds from when it starts from a stored stroke.
constexpr size_t kStoredControls = 7;
constexpr float kMaxShift = 0.15f;  // robustness: world units
// A fraction: 0.05 lets the size vary from 0.95 to 1.05 times.
constexpr float kMaxScale = 0.05f;

// One play of `stroke` in a fresh engine and an empty in-memory store, as a new player
// would play it; a level that cannot be loaded plays as idle.
PlayResult PlayOnce(int index, const Stroke& stroke) {
  ink::Prefs::UseMemory();
  HeadlessLevel level(index);
  if (!level.error().empty()) return {};
  return level.Play(stroke, kTrySeconds, true);
}

std::optional<Stroke> StoredStroke(int number, const char* kind) {
  Stroke s;
  const std::string path = ink::Resources::FilePath("Levels/Strokes/Level-" + std::to_string(number), kind);
  // LoadStroke's result tests true on failure. A stroke of fewer than two points counts as not
  // stored.
  if (LoadStroke(path, s) || s.points.size() < 2) return std::nullopt;
  return s;
}

// The stroke shifted by up to kMaxShift and scaled round its centre by up to kMaxScale.
std::vector<Stroke> Variations(const Stroke& best, int count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> shift(-kMaxShift, kMaxShift), scale(1 - kMaxScale, 1 + kMaxScale);
  ink::Vec2 centre{};
  for (ink::Vec2 p : best.points) centre = centre + p;
  // The centre is the mean of the points; the minimum of 1 avoids dividing by zero for an empty
  // stroke.
  centre = centre / static_cast<float>(std::max<size_t>(best.points.size(), 1));
  std::vector<Stroke> out;
  for (int i = 0; i < count; ++i) {
    // Braces evaluate left to right, so x is drawn before y and a seed gives the same shifts on
    // each run.
    const ink::Vec2 d{shift(rng), shift(rng)};
    const float k = scale(rng);
    Stroke v = best;
    // With centre x 2, point x 4, k 1.05 and shift 0.1, the new x is 2 + 2 * 1.05 + 0.1 = 4.2.
    for (ink::Vec2& p : v.points) p = centre + (p - centre) * k + d;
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

LevelReport VerifyLevel(int number, const VerifySettings& settings) {
  const auto began = std::chrono::steady_clock::now();
  LevelReport report;
  report.number = number;
  const int index = number - 1;
  const std::string file = ink::Resources::FilePath("Levels/Level-" + std::to_string(number));
  if (!std::filesystem::exists(file)) {
    report.error = "no template " + file;
    return report;
  }
  LevelLayout layout;
  {
    // This level lives only inside the block, so it is gone before the first play builds its own;
    // just the layout is kept.
    ink::Prefs::UseMemory();
    HeadlessLevel level(index);
    if (!level.error().empty()) {
      report.error = level.error();
      return report;
    }
    layout = level.Layout();
  }
  // The product wraps at 32 bits and sets neighbouring levels far apart: level 1 gives 2654435761,
  // level 2 gives 1013904226.
  const auto seed = static_cast<std::uint32_t>(number) * 2654435761u;

  // Strokes are played as their file would hold them, so a stroke written back replays
  // exactly.
  auto play = [&](Stroke& s) {
    // This rewrites the caller's stroke too, so the one recorded afterwards is exactly the one
    // that was played.
    s = AsStored(s);
    ++report.tries;
    return PlayOnce(index, s);
  };
  // Every try that decided something, for the search to breed from.
  std::vector<Scored> pool;
  // Keeps the win with the least ink, and the earlier one on a tie: wins at 3.0, 2.5 and 2.5 leave
  // the second in the report.
  auto considerWin = [&](const std::string& by, const Stroke& s, const PlayResult& r) {
    if (r.stage != GameStage::win) return;
    if (report.winnable && r.ink >= report.ink) return;
    report.winnable = true;
    report.winBy = by;
    report.win = s;
    report.stars = r.stars;
    report.ink = r.ink;
    report.fill = r.fill;
  };
  // Losses are not ranked; the first one found stays.
  auto considerLoss = [&](const std::string& by, const Stroke& s, const PlayResult& r) {
    if (r.stage != GameStage::lose || report.losable) return;
    report.losable = true;
    report.loseBy = by;
    report.lose = s;
  };

  // A stored win is no proof by itself: it counts only if it wins again now, and if it loses it
  // serves as the loss.
  if (auto stored = StoredStroke(number, ".win.json")) {
    const PlayResult r = play(*stored);
    considerWin("stored", *stored, r);
    considerLoss("stored win", *stored, r);
    // The result belongs to the full stored stroke, while the pool entry holds only the control
    // points taken from it.
    pool.push_back({{"stored", ControlsOf(stored->points, kStoredControls), stored->start}, r});
  }
  // considerLoss takes the stroke by reference, so it sees the form play left, whichever argument
  // is evaluated first.
  if (auto stored = StoredStroke(number, ".lose.json")) considerLoss("stored", *stored, play(*stored));
  if (!report.losable)
    for (const Candidate& dash : CarelessDashes(layout)) {
      Stroke s = Trace(dash);
      // Dashes serve only to find a loss; one that wins is neither recorded nor added to the pool.
      considerLoss(dash.name, s, play(s));
      if (report.losable) break;
    }

  const std::vector<Candidate> family = SimpleFamily(layout, {0.5});
  report.familySize = static_cast<int>(family.size());
  for (const Candidate& c : family) {
    Stroke s = Trace(c);
    const PlayResult r = play(s);
    // Counts each winning member of the family, although the report keeps just one winning stroke.
    if (r.stage == GameStage::win) ++report.familyWins;
    considerWin(c.name, s, r);
    considerLoss(c.name, s, r);
    pool.push_back({c, r});
  }

  // The search plays through this, so a win or loss it meets enters the report at once, whatever
  // Evolve does with the result.
  const Judge judge = [&](const Candidate& c) {
    Stroke s = Trace(c);
    const PlayResult r = play(s);
    considerWin(c.name, s, r);
    considerLoss(c.name, s, r);
    return r;
  };
  if (!report.winnable) Evolve(pool, judge, settings.searchBudget, seed, false);
  // Not an else: a win found by the search just above is refined as well.
  if (report.winnable && settings.refine) Evolve(pool, judge, settings.refineBudget, seed + 1, true);

  if (report.winnable) {
    int held = 0;
    std::vector<Stroke> variations = Variations(report.win, settings.variations, seed + 2);
    // These plays bypass considerWin, so the winning stroke cannot change while it is being
    // measured, but they do add to the tries.
    for (Stroke& v : variations)
      if (play(v).stage == GameStage::win) ++held;
    // The share of variations that still win: 18 of 20 gives 0.9. Without variations it is 0,
    // which avoids 0/0.
    report.robustness = variations.empty() ? 0 : static_cast<double>(held) / static_cast<double>(variations.size());
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return report;
}

Json ReportToJson(const LevelReport& r) {
  Json j{{"level", r.number}, {"proven", r.Proven()}};
  if (!r.error.empty()) j["error"] = r.error;
  j["winnable"] = r.winnable;
  if (r.winnable)
    j["win"] = {{"by", r.winBy}, {"stars", r.stars}, {"ink", RoundForReport(r.ink)},
                {"fill", RoundForReport(r.fill)}, {"stroke", StrokeJson(r.win)}};
  j["losable"] = r.losable;
  if (r.losable) j["lose"] = {{"by", r.loseBy}, {"stroke", StrokeJson(r.lose)}};
  j["family"] = {{"size", r.familySize}, {"wins", r.familyWins}};
  // Derived from other values, like "proven", so ReportFromJson does not read it back.
  j["easyShare"] = RoundForReport(static_cast<float>(r.EasyShare()));
  j["robustness"] = RoundForReport(static_cast<float>(r.robustness));
  j["tries"] = r.tries;
  // Kept to milliseconds: 1.23456 becomes 1.235.
  j["seconds"] = std::round(r.seconds * 1000) / 1000;
  return j;
}

LevelReport ReportFromJson(const Json& j) {
  LevelReport r;
  r.number = j.value("level", 0);
  r.error = j.value("error", "");
  r.winnable = j.value("winnable", false);
  if (r.winnable) {
    // On a const value operator[] needs the key to exist. ReportToJson writes "win" and "lose"
    // whenever their flags are true, and "family" in every report.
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
  r.familySize = j["family"].value("size", 0);
  r.familyWins = j["family"].value("wins", 0);
  r.robustness = j.value("robustness", 0.0);
  r.tries = j.value("tries", 0);
  r.seconds = j.value("seconds", 0.0);
  return r;
}

}  // namespace app
