// The game scene's notices: a store whose disk fills after the start (the player is told
// once), and a level whose frames stall (stopped by the watchdog, back to the grid).
#include "screens/NoticeBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/faulty_disk.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "flow/GameManager.h"
#include "screens/FrameWatchdog.h"
#include "screens/UINavigation.h"
#include "support/GameSceneHarness.h"
#include "support/TempFolder.h"
#include "vocabulary/Data.h"
#include "vocabulary/GameScenes.h"

namespace {

// Plays the game scene on a file-backed store, with the disk turned full after the scene has
// loaded. The banner must come up for the first failed write, go away by itself and stay away for
// the second, while the values set in memory remain readable.
TEST(NoticeBanner, AFullDiskIsShownOnceForAFewSecondsAndThePlayGoesOn) {
  TempFolder dir("ink_save_notice");
  test::FaultyDisk disk;
  ink::LogCapture log;
  ASSERT_TRUE(ink::Prefs::Open((dir.path() / "prefs.db").string()));
  ink::Engine engine;
  ASSERT_TRUE(LoadGameScene(engine));
  engine.RunFrames(3);
  auto* notice = engine.FindObjectOfType<NoticeBanner>();
  ASSERT_NE(notice, nullptr);
  ink::GameObject* banner = notice->banner.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf()) << "nothing to say while writes get through";

  // Flush pushes the new value to the full disk at once, so the failure is already there when the
  // next frame runs; that single frame has to be enough to raise the banner.
  disk.SetFull(true);
  ink::Prefs::SetInt(Data::GAME_COIN, 7);
  ink::Prefs::Flush();
  engine.Frame();
  ASSERT_TRUE(banner->activeSelf());
  EXPECT_EQ(notice->label->text, "Progress can't be saved: the disk is full");
  // Half a second past the show time, so the check doesn't sit on the edge of the banner's last
  // frame.
  engine.RunSeconds(NoticeBanner::kShowSeconds + 0.5);
  EXPECT_FALSE(banner->activeSelf());
  ink::Prefs::SetInt(Data::GAME_COIN, 8);
  ink::Prefs::Flush();
  engine.RunSeconds(1);
  EXPECT_FALSE(banner->activeSelf()) << "said once";
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN), 8);
  // Counted over both failed flushes: the log, like the banner, reports the trouble a single time.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const ink::LogLine& l) { return l.text.find("cannot save") != std::string::npos; }),
            1)
      << "one line";
  // The store is reached through static calls and outlives this test, so it is taken off the
  // temporary file and put back in memory for the tests that follow.
  disk.SetFull(false);
  ink::Prefs::UseMemory();
}

TEST(NoticeBanner, ALevelWhoseFramesStallIsStoppedAfterAFewAndTheGridSaysWhy) {
  ink::LogCapture log;
  GameSceneHarness scene;
  ink::Engine& engine = scene.engine;
  engine.RunFrames(2);
  auto* watchdog = engine.FindObjectOfType<FrameWatchdog>();
  ASSERT_NE(watchdog, nullptr);
  watchdog->watchHeadless = true;
  UINavigation::Instance->StartLevel(0);
  // The level gets a few quick frames before the slow ones begin.
  engine.RunFrames(3);
  bool slow = false;
  // The hook sleeps 300 ms, above the 250 ms limit named in the message. It captures the flag by
  // reference, so the stall is switched on and off without removing the hook.
  engine.AddHook(ink::Phase::Tweens, 0, [&] {
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  slow = true;
  // Three frames sleep here, yet the level must still be in play: by now no more than two may have
  // been counted. The two frames run next bring the count to three.
  engine.RunFrames(3);
  EXPECT_TRUE(GameManager::Instance->levelInPlay) << "two slow frames are not yet a stall";
  engine.RunFrames(2);
  slow = false;
  EXPECT_FALSE(GameManager::Instance->levelInPlay);
  EXPECT_EQ(GameManager::Instance->CurrentLevel(), nullptr);
  EXPECT_TRUE(UINavigation::Instance->selectLevelPanel->activeSelf());
  auto* notice = NoticeBanner::Instance.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->banner->activeSelf());
  // The level started has index 0 and is called 1 in the text, which counts from one.
  EXPECT_EQ(notice->label->text, "Level 1 was stopped: 3 frames in a row took longer than 250 ms");
  EXPECT_TRUE(log.Has(notice->label->text));
}

}  // namespace
