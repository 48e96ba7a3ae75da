// A note sequencer for looping music: tracks of note tokens played by instruments
// (layers of synth voices) at a tempo, over a fixed number of bars.
//
// Tokens, separated by spaces: "C5:1" (a note and its length in beats), "C4+E4+G4:2"
// (a chord), "r:0.5" (a rest), "x:0.5" (a hit at the instrument's own pitch, for
// drums). Note names are A to G, then '#' or 'b', then the octave ("A4" is 440 Hz).
// A length left out is one beat.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth_voice.h"

namespace ink {

struct ScoreTrack {
  std::vector<SynthVoice> instrument;  // layers sounded together for every note
  std::string notes;                   // tokens
  int repeat = 1;                      // times the notes play in a row
  float gain = 1;
  float legato = 0.9f;  // fraction of a note's length the gate stays open
};

struct MusicScore {
  double tempo = 120;  // beats per minute
  int beatsPerBar = 4;
  int bars = 4;
  std::vector<ScoreTrack> tracks;
};

// Seconds of one pass of the loop.
double ScoreLength(const MusicScore& score);

// Hz of a note name ("C#5", "Bb3", "A4"), or nullopt when it is not one.
std::optional<double> NoteFrequency(std::string_view name);

// Every note of every track as voices placed in time. Notes past the loop's end are
// dropped, with a warning naming the track. False with `error` for a bad token.
bool ScoreVoices(const MusicScore& score, const std::string& file, std::vector<SynthVoice>& out,
                 std::string& error);

}  // namespace ink
