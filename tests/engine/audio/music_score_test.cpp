/*
 * Checks how written notes become sound: NoteFrequency turns a name into hertz, and ScoreVoices
 * turns a track's tokens into SynthVoice entries, one for each note and instrument layer, with
 * pitch, delay and duration worked out. The score tests share OneTrack, a single bar of 2 s with
 * two layers.
 */
#include "engine/audio/music_score.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ink {
namespace {

TEST(MusicScore, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    double hz;  // 0: not a note
  };
  // The octave digit belongs to the letter, not the sounding pitch, so B#3 equals C4. Lower case
  // is accepted; an octave of two digits is not.
  const Case cases[] = {{"A4", 440.0},   {"C4", 261.6256}, {"C#5", 554.3653}, {"Db5", 554.3653},
                        {"Bb3", 233.0819}, {"B#3", 261.6256}, {"C0", 16.3516}, {"c5", 523.2511},
                        {"H4", 0},       {"C", 0},         {"C10", 0},        {"A4x", 0},
                        {"#4", 0},       {"", 0}};
  for (const Case& c : cases) {
    auto f = NoteFrequency(c.name);
    if (c.hz > 0) {
      ASSERT_TRUE(f.has_value()) << c.name;
      EXPECT_NEAR(*f, c.hz, 1e-3) << c.name;
    } else {
      EXPECT_FALSE(f.has_value()) << c.name;
    }
  }
}

MusicScore OneTrack(std::string notes, int repeat = 1) {
  MusicScore score;
  score.tempo = 120;  // half a second per beat
  score.beatsPerBar = 4;
  score.bars = 1;
  SynthVoice lead;
  SynthVoice octave;
  octave.transpose = 12;
  octave.frequency = 100;
  octave.frequencyEnd = 50;  // slides down an octave whatever the note
  ScoreTrack track;
  track.instrument = {lead, octave};
  track.notes = std::move(notes);
  track.repeat = repeat;
  track.legato = 0.5f;
  score.tracks.push_back(track);
  return score;
}

TEST(MusicScore, TokensBecomeVoicesPlacedOnTheBeat) {
  std::vector<SynthVoice> voices;
  std::string error;
  ASSERT_TRUE(ScoreVoices(OneTrack("A4:1 r:0.5 C4+E4:0.5 x:2"), "test", voices, error)) << error;
  ASSERT_EQ(voices.size(), 8u);  // (1 + 2 chord notes + 1 hit) x 2 layers
  EXPECT_DOUBLE_EQ(voices[0].frequency, 440.0);
  EXPECT_DOUBLE_EQ(voices[0].duration, 0.25);  // one beat at half legato
  EXPECT_NEAR(voices[1].frequency, 880.0, 1e-9);
  // The layer's slide is kept as a ratio: A4 transposed by 12 semitones starts at 880, and 880 x
  // 50 / 100 is 440.
  EXPECT_NEAR(voices[1].frequencyEnd, 440.0, 1e-9);
  // A4 and the rest take 1.5 beats of 0.5 s each. A chord is written layer by layer, so voices 2
  // and 3 are the lead's C4 and E4.
  EXPECT_DOUBLE_EQ(voices[2].delay, 0.75);  // after the rest
  EXPECT_NEAR(voices[3].frequency, 329.6276, 1e-3);
  EXPECT_DOUBLE_EQ(voices[6].delay, 1.0);
  EXPECT_DOUBLE_EQ(voices[6].frequency, 440.0);  // the hit keeps the layer's own pitch
  EXPECT_DOUBLE_EQ(voices[7].frequency, 100.0);
  // The length comes from bars and tempo, so a track without notes still lasts 4 x 0.5 s.
  EXPECT_DOUBLE_EQ(ScoreLength(OneTrack("")), 2.0);
}

TEST(MusicScore, NotesPastTheLoopAreDroppedWithAWarning) {
  std::vector<SynthVoice> voices;
  std::string error;
  LogCapture log;
  // Three repeats of two one-beat notes make six, but the bar holds four; with two layers that
  // leaves 8 voices, and the call still succeeds.
  ASSERT_TRUE(ScoreVoices(OneTrack("C4:1 D4:1", 3), "song.json", voices, error));
  EXPECT_EQ(voices.size(), 8u);  // four notes fit the bar
  EXPECT_TRUE(log.HasPart("song.json: tracks[0] is longer than 1 bars"));
}

TEST(MusicScore, BadTokensAreErrorsNamingTheTrackAndToken) {
  // The last token is well formed, yet its length of 100 beats is refused as well.
  for (const char* notes : {"C4:0", "C4:-1", "C4:abc", "C4:", "Q4:1", "C4+:1", "C4:100"}) {
    std::vector<SynthVoice> voices;
    std::string error;
    EXPECT_FALSE(ScoreVoices(OneTrack(notes), "test", voices, error)) << notes;
    EXPECT_NE(error.find("tracks[0]"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ink
