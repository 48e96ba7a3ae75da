/*
 * Plays the settings panel inside a running game scene and checks its toggles and the ways to
 * close it. Preferences are switched to memory before a harness is built, because the scene reads
 * the stored toggles as it starts. Each test then opens the panel through the navigation object
 * and acts by taps or a hand-made pointer event. Effects are read back from sprites, the sound
 * controller, the stored keys and the recorded platform requests.
 */
#include "meta/Setting.h"

#include "support/GameSceneHarness.h"
#include "audio/SoundController.h"
#include "vocabulary/Data.h"
#include "engine/audio/audio_source.h"

namespace {

const std::string kBox = "UI/Settings/Box/";

class SettingTest : public ::testing::Test {
 protected:
  void SetUp() override { ink::Prefs::UseMemory(); }
  static void Open(GameSceneHarness& scene) {
    scene.nav->settingPanel->SetActive(true);  // as the settings control does
    scene.Run(0.3);
  }
};

TEST_F(SettingTest, AFreshInstallShowsEveryToggleOnAndTheRateButton) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  for (const char* toggle : {"MusicToggle", "SoundToggle", "VibrateToggle"})
    EXPECT_EQ(scene.SpriteOf(kBox + toggle), "Art/Ui/ToggleOn") << toggle;
  EXPECT_TRUE(scene.Obj(kBox + "RateButton")->activeSelf());
  EXPECT_FALSE(scene.Obj("UI/Rate")->activeSelf());
}

TEST_F(SettingTest, TogglesAreStoredAndComeBackAfterARestart) {
  {
    // This harness ends with the block, so the next one plays a restart. The memory store is not
    // reset between the two, which is what carries the toggles over.
    GameSceneHarness scene(GameSceneHarness::kVideoWatched);
    Open(scene);
    for (const char* toggle : {"MusicToggle", "SoundToggle", "VibrateToggle"}) ASSERT_TRUE(scene.Tap(kBox + toggle));
    EXPECT_FALSE(SoundController::Instance->OnMusic);
    EXPECT_FALSE(SoundController::Instance->OnSound);
    // The default of -1 tells a stored 0 from a key that was never written.
    for (const char* key : {Data::IS_MUSIC_ON, Data::IS_SOUND_ON, Data::IS_VIBRATE_ON})
      EXPECT_EQ(ink::Prefs::GetInt(key, -1), 0) << key;
  }
  GameSceneHarness restarted(GameSceneHarness::kVideoWatched);
  // Read before the panel opens: the flags must be restored at scene start, not by the settings
  // screen.
  EXPECT_FALSE(SoundController::Instance->OnMusic);
  EXPECT_FALSE(SoundController::Instance->OnSound);
  Open(restarted);
  for (const char* toggle : {"MusicToggle", "SoundToggle", "VibrateToggle"})
    EXPECT_EQ(restarted.SpriteOf(kBox + toggle), "Art/Ui/ToggleOff") << toggle;
}

TEST_F(SettingTest, OnlySwitchingVibrationOnVibratesAsFeedback) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ASSERT_TRUE(scene.Tap(kBox + "VibrateToggle"));
  EXPECT_EQ(ink::Platform::RecordedRequests().vibrations, 0) << "switching off is silent";
  ASSERT_TRUE(scene.Tap(kBox + "VibrateToggle"));
  EXPECT_EQ(ink::Platform::RecordedRequests().vibrations, 1);
  EXPECT_EQ(ink::Platform::RecordedRequests().lastVibrationMs, 100);
  EXPECT_EQ(scene.SpriteOf(kBox + "VibrateToggle"), "Art/Ui/ToggleOn");
}

TEST_F(SettingTest, MusicOffSilencesAtOnceAndOnRestoresTheVolumeWithinAFrame) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ink::AudioSource* music = SoundController::Instance->BackgroundSound.get();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(scene.Tap(kBox + "MusicToggle"));
  EXPECT_EQ(music->volume, 0.0f);
  // A further frame must not bring the volume back while music is off.
  scene.engine.Frame();
  EXPECT_EQ(music->volume, 0.0f);
  ASSERT_TRUE(scene.Tap(kBox + "MusicToggle"));
  scene.engine.Frame();
  EXPECT_EQ(music->volume, 1.0f);
}

TEST_F(SettingTest, ATapOnTheBackgroundClosesThePanelButOneOnTheBoxDoesNot) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  auto* setting = scene.nav->setting.get();
  ink::PointerEventData onBox;
  // The handler is called directly, so the object set as the raycast hit decides: the box keeps
  // the panel open, the panel itself closes it.
  onBox.pointerCurrentRaycast = scene.Obj("UI/Settings/Box");
  setting->OnPointerClick(onBox);
  scene.Run(0.3);
  EXPECT_TRUE(scene.nav->settingPanel->activeSelf());
  ink::PointerEventData outside;
  outside.pointerCurrentRaycast = scene.nav->settingPanel.get();
  setting->OnPointerClick(outside);
  scene.Run(0.3);
  EXPECT_FALSE(scene.nav->settingPanel->activeSelf());
  Open(scene);
  ASSERT_TRUE(scene.Tap(kBox + "Close"));
  scene.Run(0.3);
  EXPECT_FALSE(scene.nav->settingPanel->activeSelf());
}

}  // namespace
