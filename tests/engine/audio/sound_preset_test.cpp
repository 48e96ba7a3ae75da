/*
 * Feeds small JSON texts to the preset reader and checks what comes back. A wrong type or name
 * yields no preset and an error naming the field, a number out of range is clamped with a warning,
 * and a good preset gets its length and can be synthesised. Errors return through the string
 * handed to Read, while warnings go to the log, so a LogCapture must be alive during the read to
 * see them.
 */
#include "engine/audio/sound_preset.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ink {
namespace {

using Json = nlohmann::json;

// Json::parse throws on malformed text, so a text must be valid JSON even where the preset it
// describes is wrong.
std::optional<SoundPreset> Read(const char* text, std::string& error) {
  return ReadSoundPreset(Json::parse(text), "test.json", error);
}

TEST(SoundPreset, WrongTypesAndNamesAreErrorsNamingTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"([1, 2])", "a sound preset is a JSON object"},
      {R"({"voices": []})", "voices: expected a voice or a list of voices"},
      {R"({"voices": [{"freq": "loud"}]})", "voices[0].freq: \"loud\" is not a note name"},
      {R"({"voices": [{"duration": "long"}]})", "voices[0].duration: expected a number"},
      {R"({"voices": [{"envelope": 3}]})", "voices[0].envelope: expected"},
      {R"({"voices": {"wave": "noise"}, "loop": 1})", "loop: expected true or false"},
      {R"({"music": {"tracks": [{"notes": "C4"}]}})", "music.tracks[0]: no \"instrument\""},
      {R"({"music": {"tracks": [{"instrument": {}, "notes": "C4:1 Z9"}]}})", "music: tracks[0]: \"Z9\""},
      {R"({"music": {"tracks": [{"instrument": {}, "notes": [1]}]}})", "music.tracks[0].notes: expected text"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, error)) << c.text;
    // Only a part of the message is matched: the wording around it may change, but the field path
    // may not.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(SoundPreset, NumbersOutOfRangeAreBroughtInAndUnknownKeysNamedWithWarnings) {
  std::string error;
  LogCapture log;
  auto p = Read(R"({"sampleRate": 48000, "voices": [{"freq": 90000, "duration": 1e9, "gain": -2,
                   "envelope": {"sustain": 3}, "frq": 5}]})",
                error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->sampleRate, 44100);
  EXPECT_DOUBLE_EQ(p->voices[0].frequency, 22050.0);
  EXPECT_DOUBLE_EQ(p->voices[0].duration, 60.0);
  EXPECT_FLOAT_EQ(p->voices[0].gain, 0.0f);
  EXPECT_FLOAT_EQ(p->voices[0].envelope.sustain, 1.0f);
  // The clamped duration already fills the 60 s, so a release added to it must not push the length
  // further.
  EXPECT_LE(p->length, 60.0);
  EXPECT_TRUE(log.HasPart("test.json: voices[0].freq: 90000 is outside 0 to 22050"));
  EXPECT_TRUE(log.HasPart("sampleRate 48000"));
  EXPECT_TRUE(log.HasPart("test.json: voices[0]: unknown key \"frq\" ignored"));
}

TEST(SoundPreset, LengthCoversTheLastVoiceUnlessGiven) {
  std::string error;
  auto p = Read(R"({"voices": [{"duration": 0.1, "envelope": {"release": 0.05}},
                               {"delay": 0.3, "duration": 0.2, "envelope": {"release": 0.1}}]})",
                error);
  ASSERT_TRUE(p) << error;
  // The second voice ends last, at delay + duration + release = 0.3 + 0.2 + 0.1 = 0.6 s; the first
  // ends at 0.15 s.
  EXPECT_NEAR(p->length, 0.6, 1e-6);
  // A given length wins even though the voice alone lasts 1 s. A single voice may stand without a
  // list.
  auto fixed = Read(R"({"length": 0.25, "loop": true, "voices": {"duration": 1}})", error);
  ASSERT_TRUE(fixed) << error;
  EXPECT_DOUBLE_EQ(fixed->length, 0.25);
}

TEST(SoundPreset, SynthesisScalesTheLoudestSampleToThePeak) {
  std::string error;
  auto p = Read(R"({"peak": 0.5, "voices": [{"wave": "square", "freq": 100, "duration": 0.1, "gain": 0.01}]})",
                error);
  ASSERT_TRUE(p) << error;
  auto samples = SynthesisePreset(*p);
  ASSERT_EQ(samples.size(), static_cast<size_t>(std::ceil(p->length * 22050)));
  int peak = 0;
  for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Gain 0.01 alone would leave the square wave near 328; scaled to the peak it reaches about
  // 16383.
  EXPECT_NEAR(peak, 0.5 * 32767, 2);
}

}  // namespace
}  // namespace ink
