/*
 * Shows a notice for a fixed time: Show sets the text and the countdown, and Update runs that
 * down, hides the banner and polls the store for a save problem.
 */
#include "screens/NoticeBanner.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/SetActiveIfPresent.h"

INK_REGISTER(NoticeBanner)
void NoticeBanner::Reflect(ink::TypeBuilder<NoticeBanner>& t) {
  t.Field("banner", &NoticeBanner::banner).Field("label", &NoticeBanner::label);
}

ink::Ref<NoticeBanner> NoticeBanner::Instance;

std::string NoticeBanner::SaveProblem(const std::string& problem) { return "Progress can't be saved: " + problem; }

void NoticeBanner::Awake() { ClaimInstance(Instance, this); }

void NoticeBanner::Show(const std::string& text) {
  // A call while a notice is up replaces its text and restarts the full 4 seconds.
  left_ = kShowSeconds;
  if (auto* l = label.get()) l->text = text;
  SetActiveIfPresent(banner, true);
}

void NoticeBanner::Update() {
  if (left_ > 0 && (left_ -= ink::Time::deltaTime()) <= 0) SetActiveIfPresent(banner, false);
  if (toldSaveProblem_) return;
  const std::string problem = ink::Prefs::Current().saveProblem();
  if (problem.empty()) return;
  // Once set, this ends the polling for this component's lifetime.
  toldSaveProblem_ = true;
  Show(SaveProblem(problem));
}
