// The game scene on a store whose disk fills after the start: the player is told once.
#include "screens/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/store/faulty_disk.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "support/TempFolder.h"
#include "vocabulary/Data.h"
#include "vocabulary/GameScenes.h"

namespace {

// The same course as for a banner on a failing store: room at the start, a full disk, one notice
// that times out, then a second failure without a notice.
TEST(SaveProblemNotice, AFullDiskIsShownOnceForAFewSecondsAndThePlayGoesOn) {
  TempFolder dir("ink_save_notice");
  test::FaultyDisk disk;
  ASSERT_TRUE(ink::Prefs::Open((dir.path() / "prefs.db").string()));
  ink::Engine engine;
  ASSERT_TRUE(LoadGameScene(engine));
  engine.RunFrames(3);
  auto* notice = engine.FindObjectOfType<SaveProblemNotice>();
  ASSERT_NE(notice, nullptr);
  ink::GameObject* banner = notice->banner.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf()) << "nothing to say while writes get through";

  disk.SetFull(true);
  ink::Prefs::SetInt(Data::GAME_COIN, 7);
  // Without the flush the write might not have reached the disk by the next frame, where the
  // banner is expected.
  ink::Prefs::Flush();
  engine.Frame();
  ASSERT_TRUE(banner->activeSelf());
  EXPECT_EQ(notice->label->text, "Progress can't be saved: the disk is full");
  engine.RunSeconds(SaveProblemNotice::kShowSeconds + 0.5);
  EXPECT_FALSE(banner->activeSelf());
  ink::Prefs::SetInt(Data::GAME_COIN, 8);
  ink::Prefs::Flush();
  engine.RunSeconds(1);
  EXPECT_FALSE(banner->activeSelf()) << "said once";
  // The value that couldn't be written still reads back in this session.
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN), 8);
  disk.SetFull(false);
  // Leaves the shared store in memory, away from this test's folder.
  ink::Prefs::UseMemory();
}

}  // namespace
