/*
 * Plays a level with many strokes and gathers how it can be won or lost, as a state machine that
 * Step advances. The phases run Layout, Dashes, Family, then Search only if nothing has won yet,
 * then Shifts and Done. Every try builds its own game from the same text, and Consider keeps the
 * best win and the first loss, except for the shifted strokes, which are only counted. The phases
 * share queue_ and next_, so whoever replaces the queue must also reset the index.
 */
#include "app/edit/edit_proof.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/verify/verify_candidates.h"
#include "app/verify/verify_level.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "vocabulary/ClaimInstance.h"

namespace app {

namespace {

constexpr int kSearchBudget = 48;  // tries of the search when nothing simple wins
// A fixed base, so the search gets the same seeds in each proof of a level.
constexpr std::uint32_t kSeed = 2654435761u;

// The running game's world, set aside while a try plays in its own.
class ThrowawayGame {
 public:
  // instances_ is declared before store_, so it is set up before the stores are exchanged and
  // released after the old store is back. The earlier silent and quiet settings are remembered,
  // not assumed off, so a program that was already silent stays so.
  ThrowawayGame() : store_(ink::Prefs::Exchange(std::make_unique<ink::MemoryStore>())) {
    // A try's sounds must not open a second audio device, nor its news fill the terminal.
    wasSilent_ = ink::AudioService::SilentChosen();
    ink::AudioService::SetSilent(true);
    wasQuiet_ = ink::Log::Quiet();
    ink::Log::SetQuiet(true);
  }
  ~ThrowawayGame() {
    ink::Log::SetQuiet(wasQuiet_);
    ink::AudioService::SetSilent(wasSilent_);
    ink::Prefs::Exchange(std::move(store_));
  }

 private:
  InstancesAside instances_;
  std::unique_ptr<ink::Store> store_;
  bool wasSilent_ = false;
  bool wasQuiet_ = false;
};

double Rounded(double v, double unit) { return std::round(v / unit) * unit; }

}  // namespace

LevelProof::LevelProof(std::string text, std::string name) : text_(std::move(text)), name_(std::move(name)) {
  planned_ = 1;
}

PlayResult LevelProof::Try(Stroke stroke) {
  ++figures_.tries;
  // Must be declared before the level: locals die in reverse order, so the level is torn down
  // while the throwaway world is still in place.
  ThrowawayGame aside;
  HeadlessLevel level(LevelSource::File(name_), text_);
  if (!level.error().empty()) return {};
  PlayResult r = level.Play(AsStored(stroke), kTrySeconds, true);
  if (r.leftLevel) r.stage = GameStage::idle;  // a press on a control proves nothing
  return r;
}

// More stars win first, then less ink: three stars with ink 6 replace two stars with ink 3, and
// three stars with ink 5 replace those. On a full tie the earlier stroke stays. Strokes are kept
// through AsStored, the form Try plays.
void LevelProof::Consider(const Candidate& c, const Stroke& s, const PlayResult& r) {
  if (r.stage == GameStage::lose && !figures_.losable) {
    figures_.losable = true;
    figures_.loseBy = c.name;
    figures_.lose = AsStored(s);
  }
  if (r.stage != GameStage::win) return;
  const bool better = !figures_.winnable || r.stars > figures_.stars || (r.stars == figures_.stars && r.ink < figures_.ink);
  if (!better) return;
  figures_.winnable = true;
  figures_.winBy = c.name;
  figures_.win = AsStored(s);
  figures_.stars = r.stars;
  figures_.ink = r.ink;
}

// Moves all points of the best stroke by one offset along one axis per copy. Without a win the
// list stays empty, and the Shifts phase ends at its first step.
void LevelProof::PlanShifts() {
  shifted_.clear();
  next_ = 0;
  if (figures_.winnable)
    for (int axis = 0; axis < 2; ++axis)
      for (float d : kShifts) {
        Stroke s = figures_.win;
        for (ink::Vec2& p : s.points) (axis == 0 ? p.x : p.y) += d;
        shifted_.push_back(std::move(s));
      }
  planned_ = figures_.tries + static_cast<int>(shifted_.size());
  phase_ = Phase::Shifts;
}

bool LevelProof::Step() {
  if (cancelled_ || phase_ == Phase::Done) return false;
  switch (phase_) {
    case Phase::Layout: {
      {
        ThrowawayGame aside;
        HeadlessLevel level(LevelSource::File(name_), text_);
        if (!level.error().empty()) {
          error_ = level.error();
          phase_ = Phase::Done;
          return false;
        }
        layout_ = level.Layout();
      }
      queue_ = CarelessDashes(layout_);
      // Made here only to count it; the Dashes phase builds it again when it starts the family.
      // Both calls need the same arguments, or familySize would not match what is played.
      const auto family = SimpleFamily(layout_, {0.5});
      figures_.familySize = static_cast<int>(family.size());
      planned_ = 1 + static_cast<int>(queue_.size() + family.size()) + 8;
      phase_ = Phase::Dashes;
      next_ = 0;
      return true;
    }
    case Phase::Dashes: {
      // One loss is enough, so the remaining dashes are skipped and taken off the plan: with 10
      // dashes and a loss on the third, planned_ drops by 7.
      if (next_ < queue_.size() && !figures_.losable) {
        const Candidate& c = queue_[next_++];
        const Stroke s = Trace(c);
        Consider(c, s, Try(s));
        return true;
      }
      planned_ -= static_cast<int>(queue_.size() - next_);
      queue_ = SimpleFamily(layout_, {0.5});
      next_ = 0;
      phase_ = Phase::Family;
      return true;
    }
    case Phase::Family: {
      // The family is played to its end even after a win, because EasyShare divides the wins by
      // the whole family: 3 wins of 12 give 0.25.
      if (next_ < queue_.size()) {
        const Candidate& c = queue_[next_++];
        const Stroke s = Trace(c);
        const PlayResult r = Try(s);
        if (r.stage == GameStage::win) {
          ++figures_.familyWins;
          figures_.simple3Star = figures_.simple3Star || r.stars == 3;
        }
        Consider(c, s, r);
        pool_.push_back({c, r});
        return true;
      }
      if (figures_.winnable) {
        PlanShifts();
      } else {
        // The seeds are appended behind the family already played, and next_ is left alone, so
        // Search carries on with the first seed.
        for (Candidate& c : SearchSeeds(layout_)) queue_.push_back(std::move(c));
        searchLeft_ = kSearchBudget;
        planned_ += static_cast<int>(queue_.size() - next_) + kSearchBudget;
        phase_ = Phase::Search;
      }
      return true;
    }
    case Phase::Search: {
      const Judge judge = [this](const Candidate& c) {
        const Stroke s = Trace(c);
        const PlayResult r = Try(s);
        Consider(c, s, r);
        return r;
      };
      if (next_ < queue_.size()) {
        const Candidate& c = queue_[next_++];
        pool_.push_back({c, judge(c)});
        return true;
      }
      // All seeds are played first; this loop then stops at the first win, which the judge records
      // through Consider. searchLeft_ has already dropped when the seed is formed, so the offsets
      // run from 47 down to 0.
      if (!figures_.winnable && searchLeft_-- > 0) {
        Evolve(pool_, judge, 1, kSeed + static_cast<std::uint32_t>(searchLeft_), false);
        return true;
      }
      PlanShifts();
      return true;
    }
    case Phase::Shifts: {
      if (next_ < shifted_.size()) {
        ++figures_.shifts;
        if (Try(shifted_[next_++]).stage == GameStage::win) ++figures_.shiftWins;
        return true;
      }
      phase_ = Phase::Done;
      return false;
    }
    case Phase::Done:
      return false;
  }
  return false;
}

void LevelProof::Finish() {
  while (Step()) {
  }
}

double LevelProof::Progress() const {
  if (phase_ == Phase::Done) return 1;
  // Capped because the tries can reach the plan one step before the phase turns to Done; 1 is kept
  // for Done.
  return planned_ > 0 ? std::min(0.99, static_cast<double>(figures_.tries) / planned_) : 0;
}

nlohmann::json LevelProof::Report() const {
  const ProofFigures& f = figures_;
  nlohmann::json j{{"winnable", f.winnable},      {"stars", f.stars},
                   {"ink", Rounded(f.ink, 1e-3)}, {"losable", f.losable},
                   {"easy", Rounded(f.EasyShare(), 1e-2)}, {"simple_wins", f.familyWins > 0},
                   {"simple_3star", f.simple3Star},        {"robust", Rounded(f.Robustness(), 1e-2)},
                   {"tries", f.tries},                     {"best", f.winBy}};
  if (!error_.empty()) j["error"] = error_;
  if (cancelled_) j["cancelled"] = true;
  return j;
}

}  // namespace app
