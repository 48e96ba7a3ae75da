/*
 * Measures the real time between its own updates and counts long gaps in a row while a level is
 * played; one short gap, or leaving play, starts the count over. A full count logs the reason,
 * stops the level and shows the same text on the banner.
 */
#include "screens/FrameWatchdog.h"

#include <string>

#include "engine/core/core_settings.h"
#include "engine/core/reflect.h"
#include "engine/core/log.h"
#include "engine/platform/headless.h"
#include "flow/GameManager.h"
#include "screens/NoticeBanner.h"
#include "screens/UINavigation.h"

INK_REGISTER(FrameWatchdog)
void FrameWatchdog::Reflect(ink::TypeBuilder<FrameWatchdog>& t) {
  t.Field("watchHeadless", &FrameWatchdog::watchHeadless);
}

void FrameWatchdog::Update() {
  const auto now = std::chrono::steady_clock::now();
  const double gap = std::chrono::duration<double>(now - lastFrame_).count();
  const bool first = lastFrame_ == std::chrono::steady_clock::time_point{};
  // Stamped before the checks, so time spent out of play does not add up to one long frame when a
  // level starts.
  lastFrame_ = now;
  GameManager* gm = GameManager::Instance.get();
  const bool watching = (watchHeadless || !ink::Platform::IsHeadless()) && gm && gm->levelInPlay &&
                        gm->gameStage == GameStage::playing;
  if (!watching || first || gap <= ink::kMaxFrameSeconds) {
    slowFrames_ = 0;
    return;
  }
  if (++slowFrames_ < ink::kStalledFramesInWindow) return;
  slowFrames_ = 0;
  const std::string why = "Level " + std::to_string(gm->GetCurrentLevelIndex() + 1) + " was stopped: " +
                          std::to_string(ink::kStalledFramesInWindow) + " frames in a row took longer than " +
                          std::to_string(static_cast<int>(ink::kMaxFrameSeconds * 1000)) + " ms";
  ink::Log::Error(why);
  if (auto* nav = UINavigation::Instance.get()) nav->StopLevel();
  if (auto* banner = NoticeBanner::Instance.get()) banner->Show(why);
}
