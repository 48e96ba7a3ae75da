/*
 * Turns the text of a score into synth voices with absolute start times. ScoreVoices parses a
 * whole track into tokens first, then walks them as often as the track repeats, advancing a beat
 * counter and emitting one voice per instrument layer and pitch. Each track starts again at beat
 * 0, so tracks sound side by side. Tempo must not be zero, as beats are converted to seconds by
 * dividing by it.
 */
#include "engine/audio/music_score.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"

namespace ink {

namespace {
// The error text in ParseToken spells this limit out; change both together.
constexpr double kMaxBeats = 64;

struct Token {
  std::vector<double> frequencies;  // empty for a rest
  bool hit = false;                 // at the instrument's own pitch
  double beats = 1;
};

// Splits off the length at the colon, then the pitch at each plus: "C4+E4+G4:2" gives three
// frequencies and 2 beats. A stray plus leaves an empty name, which is rejected as not a note.
bool ParseToken(const std::string& text, Token& token, std::string& error) {
  std::string pitch = text;
  token = Token{};
  if (auto colon = text.find(':'); colon != std::string::npos) {
    pitch = text.substr(0, colon);
    std::string length = text.substr(colon + 1);
    char* end = nullptr;
    token.beats = std::strtod(length.c_str(), &end);
    // Written as !(beats > 0) so that a NaN, which strtod accepts, fails as well.
    if (length.empty() || *end != '\0' || !(token.beats > 0) || token.beats > kMaxBeats) {
      error = "\"" + text + "\": the length must be a number of beats above 0 and at most 64";
      return false;
    }
  }
  if (pitch == "r") return true;
  if (pitch == "x") {
    token.hit = true;
    return true;
  }
  for (size_t from = 0;;) {
    size_t plus = pitch.find('+', from);
    std::string name = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    auto f = NoteFrequency(name);
    if (!f) {
      error = "\"" + text + "\": \"" + name + "\" is not a note (such as C5, F#4, Bb3), r or x";
      return false;
    }
    token.frequencies.push_back(*f);
    if (plus == std::string::npos) return true;
    from = plus + 1;
  }
}

// Without a note the layer keeps its own pitch, and transpose is not applied.
SynthVoice NoteVoice(const SynthVoice& layer, const ScoreTrack& track, double start, double gate,
                     std::optional<double> note, std::uint32_t index) {
  SynthVoice v = layer;
  v.delay = layer.delay + start;
  v.duration = gate;
  v.gain = layer.gain * track.gain;
  // Shifts the seed for each token so repeated hits differ; the notes of one chord share the
  // shift.
  v.seed = layer.seed + index * 7919u;
  if (note) {
    double f = *note * std::pow(2.0, layer.transpose / 12.0);
    // Keeps the slide's interval: a layer going from 440 to 220 Hz, played at 880, ends at 440. A
    // layer with frequency 0 has no interval to keep, so its end stays as given.
    double ratio = layer.frequency > 0 ? f / layer.frequency : 1.0;
    v.frequency = f;
    if (layer.frequencyEnd > 0) v.frequencyEnd = layer.frequencyEnd * ratio;
  }
  return v;
}
}  // namespace

double ScoreLength(const MusicScore& score) {
  // 4 bars of 4 beats at tempo 120 last 8 s.
  return score.bars * score.beatsPerBar * 60.0 / score.tempo;
}

std::optional<double> NoteFrequency(std::string_view name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  std::string_view octaveText = name.substr(i);
  bool negative = !octaveText.empty() && octaveText[0] == '-';
  if (negative) octaveText.remove_prefix(1);
  if (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0])))
    return std::nullopt;
  int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
  // Numbers semitones so that A4 is 69: Bb3 is 4 * 12 + 10 = 58, or 11 semitones below it, about
  // 233 Hz. Cb4 gives 59, the same as B3.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Appends to `out`, which may already hold voices; after a failure those of earlier tracks remain
// in it.
bool ScoreVoices(const MusicScore& score, const std::string& file, std::vector<SynthVoice>& out,
                 std::string& error) {
  const double secondsPerBeat = 60.0 / score.tempo;
  const double loopBeats = static_cast<double>(score.bars) * score.beatsPerBar;
  for (size_t t = 0; t < score.tracks.size(); ++t) {
    const ScoreTrack& track = score.tracks[t];
    std::vector<Token> tokens;
    std::stringstream words(track.notes);
    std::string word;
    while (words >> word) {
      Token token;
      if (!ParseToken(word, token, error)) {
        error = "tracks[" + std::to_string(t) + "]: " + error;
        return false;
      }
      tokens.push_back(token);
    }
    double beat = 0;
    std::uint32_t index = 0;
    bool dropped = false;
    for (int pass = 0; pass < track.repeat; ++pass) {
      for (const Token& token : tokens) {
        // The margin keeps rounding in summed beats from letting an extra note in at the loop's
        // end. A note that starts before the end is kept at full length.
        if (beat >= loopBeats - 1e-9) {
          dropped = true;
          break;
        }
        double start = beat * secondsPerBeat;
        // Legato shortens only the gate, not the step to the next token: one beat at tempo 120
        // with 0.9 sounds for 0.45 s of its 0.5 s.
        double gate = token.beats * secondsPerBeat * track.legato;
        for (const SynthVoice& layer : track.instrument) {
          if (token.hit) out.push_back(NoteVoice(layer, track, start, gate, std::nullopt, index));
          for (double f : token.frequencies) out.push_back(NoteVoice(layer, track, start, gate, f, index));
        }
        ++index;
        beat += token.beats;
      }
    }
    if (dropped)
      Log::Warning(file + ": tracks[" + std::to_string(t) + "] is longer than " +
                   std::to_string(score.bars) + " bars; the notes past the end are dropped");
  }
  return true;
}

}  // namespace ink
