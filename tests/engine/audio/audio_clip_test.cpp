/*
 * Loads sounds through AudioClip::LoadAsset and measures the samples that come out: peak level,
 * length, the seam of a loop, and equality between clips made twice or on a worker. The last test
 * feeds it absent and malformed files and reads the log instead. The assets root and the
 * synthesise-ahead switch are static settings that outlive any one clip, so a change to either
 * affects later loads until it is set again.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "support/TempFolder.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> PresetNames() {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(fs::path(Resources::AssetsRoot()) / "sounds"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // A directory iterator promises no order; sorting makes the presets load, and failures appear,
  // in the same order everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// Magnitudes are taken as int, so a sample of -32768 counts as 32768, which 16 bits cannot hold.
int Peak(const AudioClip& c) {
  int peak = 0;
  for (std::int16_t s : c.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The steepest jump between neighbouring samples, used as the clip's own yardstick for a click;
// fewer than two samples give 0.
int LargestStep(const std::vector<std::int16_t>& s) {
  int largest = 0;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  return largest;
}

TEST(AudioClip, EveryPresetLoadsCleanlyAsAnAudibleSoundOfSaneLength) {
  std::vector<std::string> names = PresetNames();
  ASSERT_GE(names.size(), 20u);
  LogCapture log;
  for (const std::string& name : names) {
    auto clip = AudioClip::LoadAsset("Sounds/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->assetPath, "Sounds/" + name);
    EXPECT_TRUE(clip->sampleRate() == 22050 || clip->sampleRate() == 44100) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 30.0f) << name;
    // Roughly a quarter of 16-bit full scale, 32767.
    EXPECT_GT(Peak(*clip), 8000) << name;
  }
  // A clip can load and still log a complaint, so a captured line of any level fails the test.
  for (const LogLine& line : log.lines()) ADD_FAILURE() << line.text;
}

TEST(AudioClip, MusicLoopsLastWholeBarsAndJoinWithoutAClick) {
  struct Case {
    const char* path;
    double seconds;  // bars x beats per bar x 60 / tempo
  };
  // Both tunes are 32 beats long: 32 x 60 / 104 is about 18.46 s, and 32 x 60 / 128 is 15 s.
  for (const Case& c : {Case{"Sounds/HomeMusic", 8 * 4 * 60.0 / 104}, Case{"Sounds/GameplayMusic", 8 * 4 * 60.0 / 128},
                        Case{"Sounds/BeeBuzz", 1.0}, Case{"Sounds/Fan", 2.0}}) {
    auto clip = AudioClip::LoadAsset(c.path);
    ASSERT_NE(clip, nullptr) << c.path;
    EXPECT_NEAR(clip->length(), c.seconds, 1.0 / clip->sampleRate()) << c.path;
    const auto& s = clip->samples();
    // On looping, the last sample is followed by the first, so that jump may be no bigger than one
    // already inside the clip.
    int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, LargestStep(s)) << c.path;
  }
}

TEST(AudioClip, SynthesisIsDeterministic) {
  auto a = AudioClip::LoadAsset("Sounds/Boom");
  auto b = AudioClip::LoadAsset("Sounds/Boom");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples(), b->samples());
}

TEST(AudioClip, SynthesisedAheadOnAWorkerItIsTheSameSound) {
  for (const char* name : {"Sounds/Boom", "Sounds/HomeMusic"}) {
    auto now = AudioClip::LoadAsset(name);
    AudioClip::SynthesiseAhead(true);
    auto ahead = AudioClip::LoadAsset(name);
    auto dropped = AudioClip::LoadAsset(name);  // let go while its synthesis runs
    AudioClip::SynthesiseAhead(false);
    ASSERT_TRUE(now && ahead && dropped) << name;
    dropped.reset();
    // The test does no waiting of its own, so samples() has to yield the finished sound even if
    // the worker is still busy.
    EXPECT_EQ(ahead->samples(), now->samples()) << name;
    EXPECT_EQ(ahead->samples().size(), ahead->sampleCount()) << name;
  }
}

TEST(AudioClip, MissingOrBrokenFilesGiveNullAndOneErrorNamingTheFile) {
  const TempFolder folder("ink_clip");
  const fs::path dir = folder.path();
  fs::create_directories(dir / "sounds");
  std::string savedRoot = Resources::AssetsRoot();
  Resources::SetAssetsRoot(dir.string());
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* part;
  };
  const Case cases[] = {
      {"Absent", nullptr, "cannot be read"},
      {"NotJson", "{ voices: [", "is not valid JSON"},
      {"BadWave", R"({"voices": [{"wave": "sinus"}]})", "voices[0].wave: unknown waveform"},
      {"Empty", R"({})", "nothing to play"},
  };
  for (const Case& c : cases) {
    if (c.text) std::ofstream(dir / "sounds" / (std::string(c.name) + ".json")) << c.text;
    // Made anew for each case, after the file is written, so the single line expected below
    // belongs to this load alone.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadAsset(std::string("Sounds/") + c.name), nullptr) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.HasPart(c.name)) << log.lines()[0].text;
    EXPECT_TRUE(log.HasPart(c.part)) << log.lines()[0].text;
  }
  Resources::SetAssetsRoot(savedRoot);
}

}  // namespace
}  // namespace ink
