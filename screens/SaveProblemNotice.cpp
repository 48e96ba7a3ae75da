/*
 * Polls the store each frame until it first reports a save problem, then shows that message once
 * for a limited time.
 */
#include "screens/SaveProblemNotice.h"

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "vocabulary/SetActiveIfPresent.h"

INK_REGISTER(SaveProblemNotice)
void SaveProblemNotice::Reflect(ink::TypeBuilder<SaveProblemNotice>& t) {
  t.Field("banner", &SaveProblemNotice::banner).Field("label", &SaveProblemNotice::label);
}

std::string SaveProblemNotice::Message(const std::string& problem) { return "Progress can't be saved: " + problem; }

void SaveProblemNotice::Update() {
  // Stands before the early return below, so the banner is still timed out and hidden after the
  // problem has been told.
  if (mLeft > 0 && (mLeft -= ink::Time::deltaTime()) <= 0) SetActiveIfPresent(banner, false);
  if (mTold) return;
  const std::string problem = ink::Prefs::Current().saveProblem();
  if (problem.empty()) return;
  mTold = true;
  mLeft = kShowSeconds;
  if (auto* text = label.get()) text->text = Message(problem);
  SetActiveIfPresent(banner, true);
}
