// Proving the level being edited with the level bot, one try at a time, so a window can
// draw a progress bar between tries and stop when asked. Each try is a fresh headless
// game in an engine of its own, with the running game's managers and store put aside,
// so a proof can run inside the editor or a script without touching either.
//
//   app::LevelProof proof(doc.Text(), "Meadow.json");
//   while (proof.Step()) DrawBar(proof.Progress());
//   if (proof.figures().winnable) ...
#pragma once

#include <string>
#include <vector>

#include "app/level_run.h"
#include "app/verify/verify_search.h"

namespace app {

struct ProofFigures {
  bool winnable = false;
  std::string winBy;  // "arch 1.15 dog 1", "search"...
  Stroke win;         // the best winning stroke: most stars, then least ink
  int stars = 0;
  float ink = 0;
  bool losable = false;
  std::string loseBy;
  Stroke lose;
  int familySize = 0, familyWins = 0;  // the simple family, and how many of it win
  bool simple3Star = false;            // one of the simple family wins with three stars
  int shifts = 0, shiftWins = 0;       // the best stroke moved by 0.1 and 0.2 along x and y
  int tries = 0;

  double EasyShare() const { return familySize ? static_cast<double>(familyWins) / familySize : 0; }
  double Robustness() const { return shifts ? static_cast<double>(shiftWins) / shifts : 0; }
};

class LevelProof {
 public:
  // The proof of the template `text`, played as if read from the file `name`.
  LevelProof(std::string text, std::string name);

  // Plays the next try; false once the proof is over (done, cancelled or failed).
  bool Step();
  void Cancel() { cancelled_ = true; }
  // Runs every try left.
  void Finish();

  double Progress() const;
  bool Done() const { return phase_ == Phase::Done; }
  bool Cancelled() const { return cancelled_; }
  // Why the level could not be played at all; empty when it could.
  const std::string& error() const { return error_; }
  const ProofFigures& figures() const { return figures_; }
  // The figures as JSON: {"winnable", "stars", "ink", "losable", "easy", "simple_wins",
  // "simple_3star", "robust", "tries", "best"}.
  nlohmann::json Report() const;

 private:
  enum class Phase { Layout, Dashes, Family, Search, Shifts, Done };
  PlayResult Try(Stroke stroke);
  void Consider(const Candidate& c, const Stroke& s, const PlayResult& r);
  void PlanShifts();

  std::string text_, name_;
  Phase phase_ = Phase::Layout;
  bool cancelled_ = false;
  std::string error_;
  std::vector<Candidate> queue_;  // the tries of the phase under way
  std::vector<Stroke> shifted_;
  size_t next_ = 0;
  int searchLeft_ = 0;
  std::vector<Scored> pool_;
  PlayResult best_;
  LevelLayout layout_;
  ProofFigures figures_;
  int planned_ = 0;
};

}  // namespace app
