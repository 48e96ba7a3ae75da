/*
 * Reads a sound description from JSON and renders it to 16-bit samples. ReadSoundPreset hands one
 * Reader down through the nested read functions; it tracks the path of the current field, so
 * messages can say where a problem lies. Values of the wrong type abort the read through an
 * exception caught at the top, while numbers out of range are replaced with a warning. Music is
 * expanded into the same voice list as plain voices, so SynthesisePreset has a single kind of
 * input to mix and scale.
 */
#include "engine/audio/sound_preset.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include "engine/audio/music_score.h"
#include "engine/core/log.h"

namespace ink {

namespace {
using Json = nlohmann::json;

// Caps delays and durations of single voices as well as the whole clip.
constexpr double kMaxLength = 60;  // seconds of one clip
constexpr size_t kMaxVoices = 20000;

// Stream output drops trailing zeros, so messages show 0.2 where std::to_string would give
// 0.200000.
std::string Format(double x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

// A type of its own, so that the catch in ReadSoundPreset takes only errors raised by Fail.
struct PresetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Walks the preset's JSON with the path of the field at hand, for messages.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw PresetError(Path() + what); }

  // Joins the names with dots, except before an index: "voices", "[2]", "envelope", "attack" reads
  // "voices[2].envelope.attack: ". At the top level it is empty.
  std::string Path() const {
    std::string p;
    for (auto& w : where_) p += (p.empty() || w[0] == '[' ? "" : ".") + w;
    return p.empty() ? "" : p + ": ";
  }

  // Adds a name to the path for as long as it lives. The destructor also runs when Fail throws,
  // and scopes must end in reverse order, since it removes whatever name is last.
  struct Scope {
    Reader& r;
    Scope(Reader& reader, std::string name) : r(reader) { r.where_.push_back(std::move(name)); }
    ~Scope() { r.where_.pop_back(); }
  };

  // A missing key gives the fallback as it is, with no range check. A value outside the range goes
  // to the nearer bound: 7 for a gain limited to 0 to 4 becomes 4.
  double Number(const Json& obj, const char* key, double fallback, double lo, double hi) {
    // This test has to come first: indexing a const JSON object with a missing key is undefined.
    if (!obj.contains(key)) return fallback;
    Scope s(*this, key);
    const Json& v = obj[key];
    if (!v.is_number()) Fail("expected a number");
    double x = v.get<double>();
    if (!std::isfinite(x) || x < lo || x > hi) {
      double fixed = std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
      Log::Warning(file_ + ": " + Path() + Format(x) + " is outside " + Format(lo) + " to " +
                   Format(hi) + "; using " + Format(fixed));
      return fixed;
    }
    return x;
  }

  bool Bool(const Json& obj, const char* key, bool fallback) {
    if (!obj.contains(key)) return fallback;
    Scope s(*this, key);
    if (!obj[key].is_boolean()) Fail("expected true or false");
    return obj[key].get<bool>();
  }

  // Has no fallback, so the caller must know that the key is present.
  std::string Text(const Json& obj, const char* key) {
    Scope s(*this, key);
    if (!obj[key].is_string()) Fail("expected text");
    return obj[key].get<std::string>();
  }

  // A frequency given in Hz or as a note name.
  double Pitch(const Json& obj, const char* key, double fallback, double nyquist) {
    if (!obj.contains(key)) return fallback;
    if (obj[key].is_string()) {
      // Opened only for text, because Number adds the key to the path itself and it would
      // otherwise appear twice.
      Scope s(*this, key);
      auto f = NoteFrequency(obj[key].get<std::string>());
      if (!f) Fail("\"" + obj[key].get<std::string>() + "\" is not a note name");
      return *f;
    }
    return Number(obj, key, fallback, 0, nyquist);
  }

  // Names a key the format does not know (a typo would otherwise go unnoticed).
  void WarnUnknownKeys(const Json& obj, std::initializer_list<const char*> known) const {
    for (auto& [key, value] : obj.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Log::Warning(file_ + ": " + Path() + "unknown key \"" + key + "\" ignored");
    }
  }

 private:
  std::string file_;
  std::vector<std::string> where_;
};

Waveform ReadWave(Reader& r, const Json& obj) {
  static const std::pair<const char*, Waveform> kNames[] = {
      {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
      {"saw", Waveform::Saw},   {"noise", Waveform::Noise}};
  if (!obj.contains("wave")) return Waveform::Sine;
  std::string name = r.Text(obj, "wave");
  for (auto& [n, w] : kNames)
    if (name == n) return w;
  // Text has already dropped its own scope, so the key is put back for the message. Fail does not
  // return, which is why nothing follows it.
  Reader::Scope s(r, "wave");
  r.Fail("unknown waveform \"" + name + "\" (sine, square, triangle, saw, noise)");
}

// A missing key returns the default Modulation, while a present one starts both values at 0.
Modulation ReadModulation(Reader& r, const Json& obj, const char* key, double maxDepth) {
  Modulation m;
  if (!obj.contains(key)) return m;
  Reader::Scope s(r, key);
  const Json& v = obj[key];
  if (!v.is_object()) r.Fail("expected {\"rate\": Hz, \"depth\": fraction}");
  r.WarnUnknownKeys(v, {"rate", "depth"});
  m.rate = static_cast<float>(r.Number(v, "rate", 0, 0, 200));
  m.depth = static_cast<float>(r.Number(v, "depth", 0, 0, maxDepth));
  return m;
}

// Parts left out keep the defaults of Envelope, so a preset may set just the release.
Envelope ReadEnvelope(Reader& r, const Json& obj) {
  Envelope e;
  if (!obj.contains("envelope")) return e;
  Reader::Scope s(r, "envelope");
  const Json& v = obj["envelope"];
  if (!v.is_object()) r.Fail("expected {\"attack\", \"decay\", \"sustain\", \"release\"}");
  r.WarnUnknownKeys(v, {"attack", "decay", "sustain", "release"});
  e.attack = static_cast<float>(r.Number(v, "attack", e.attack, 0, 10));
  e.decay = static_cast<float>(r.Number(v, "decay", e.decay, 0, 10));
  e.sustain = static_cast<float>(r.Number(v, "sustain", e.sustain, 0, 1));
  e.release = static_cast<float>(r.Number(v, "release", e.release, 0, 10));
  return e;
}

SynthVoice ReadVoice(Reader& r, const Json& v, int sampleRate, std::uint32_t index) {
  if (!v.is_object()) r.Fail("expected a voice object");
  r.WarnUnknownKeys(v, {"wave", "freq", "freqEnd", "slideTime", "duty", "transpose", "vibrato", "tremolo",
                        "delay", "duration", "gain", "envelope", "lowpass", "lowpassEnd", "highpass", "seed"});
  // Half the sample rate is the highest frequency the samples can carry: 11025 Hz at 22050. It
  // bounds the numeric pitches and the filter settings.
  const double nyquist = sampleRate / 2.0;
  SynthVoice voice;
  voice.wave = ReadWave(r, v);
  // The default depends on the waveform, so wave has to be read first.
  voice.frequency = r.Pitch(v, "freq", voice.wave == Waveform::Noise ? 0 : 440, nyquist);
  voice.frequencyEnd = r.Pitch(v, "freqEnd", 0, nyquist);
  voice.slideTime = r.Number(v, "slideTime", 0, 0, kMaxLength);
  voice.duty = static_cast<float>(r.Number(v, "duty", 0.5, 0.01, 0.99));
  voice.transpose = static_cast<float>(r.Number(v, "transpose", 0, -48, 48));
  voice.vibrato = ReadModulation(r, v, "vibrato", 1);
  voice.tremolo = ReadModulation(r, v, "tremolo", 1);
  voice.delay = r.Number(v, "delay", 0, 0, kMaxLength);
  voice.duration = r.Number(v, "duration", 0.2, 0, kMaxLength);
  voice.gain = static_cast<float>(r.Number(v, "gain", 1, 0, 4));
  voice.envelope = ReadEnvelope(r, v);
  voice.lowpass = static_cast<float>(r.Number(v, "lowpass", 0, 0, nyquist));
  voice.lowpassEnd = static_cast<float>(r.Number(v, "lowpassEnd", 0, 0, nyquist));
  voice.highpass = static_cast<float>(r.Number(v, "highpass", 0, 0, nyquist));
  // Defaults to the place in the list plus one, which gives the voices of a list different seeds.
  // A double holds every 32-bit integer exactly, so large seeds are not rounded.
  voice.seed = static_cast<std::uint32_t>(r.Number(v, "seed", index + 1, 0, 4294967295.0));
  return voice;
}

std::vector<SynthVoice> ReadVoiceList(Reader& r, const Json& list, int sampleRate) {
  std::vector<SynthVoice> out;
  // A lone object is accepted as a list of one; its path then carries no index.
  if (list.is_object()) {
    out.push_back(ReadVoice(r, list, sampleRate, 0));
    return out;
  }
  if (!list.is_array() || list.empty()) r.Fail("expected a voice or a list of voices");
  for (size_t i = 0; i < list.size(); ++i) {
    Reader::Scope s(r, "[" + std::to_string(i) + "]");
    out.push_back(ReadVoice(r, list[i], sampleRate, static_cast<std::uint32_t>(i)));
  }
  return out;
}

ScoreTrack ReadTrack(Reader& r, const Json& t, int sampleRate) {
  if (!t.is_object()) r.Fail("expected a track object");
  r.WarnUnknownKeys(t, {"instrument", "notes", "repeat", "gain", "legato"});
  ScoreTrack track;
  if (!t.contains("instrument")) r.Fail("no \"instrument\"");
  {
    Reader::Scope s(r, "instrument");
    track.instrument = ReadVoiceList(r, t["instrument"], sampleRate);
  }
  if (!t.contains("notes")) r.Fail("no \"notes\"");
  Reader::Scope s(r, "notes");
  const Json& notes = t["notes"];
  if (notes.is_string()) {
    track.notes = notes.get<std::string>();
  } else if (notes.is_array()) {
    for (const Json& bar : notes) {
      if (!bar.is_string()) r.Fail("expected text or a list of texts (one per bar)");
      // The space keeps the last token of one bar apart from the first of the next. Bars are
      // simply joined; their beats are not checked against beatsPerBar.
      track.notes += bar.get<std::string>() + " ";
    }
  } else {
    r.Fail("expected text or a list of texts (one per bar)");
  }
  track.repeat = static_cast<int>(r.Number(t, "repeat", 1, 1, 256));
  track.gain = static_cast<float>(r.Number(t, "gain", 1, 0, 4));
  track.legato = static_cast<float>(r.Number(t, "legato", 0.9, 0.05, 1));
  return track;
}

MusicScore ReadScore(Reader& r, const Json& m, int sampleRate) {
  if (!m.is_object()) r.Fail("expected {\"tempo\", \"beatsPerBar\", \"bars\", \"tracks\"}");
  r.WarnUnknownKeys(m, {"tempo", "beatsPerBar", "bars", "tracks"});
  MusicScore score;
  // The lower bound also keeps the divisions by tempo in the score code away from zero.
  score.tempo = r.Number(m, "tempo", score.tempo, 20, 400);
  // Fractions are cut off: 3.7 beats become 3.
  score.beatsPerBar = static_cast<int>(r.Number(m, "beatsPerBar", score.beatsPerBar, 1, 16));
  score.bars = static_cast<int>(r.Number(m, "bars", score.bars, 1, 64));
  // An empty list passes here; the preset is then refused later unless it has voices of its own.
  if (!m.contains("tracks") || !m["tracks"].is_array()) {
    Reader::Scope s(r, "tracks");
    r.Fail("expected a list of tracks");
  }
  for (size_t i = 0; i < m["tracks"].size(); ++i) {
    Reader::Scope s(r, "tracks[" + std::to_string(i) + "]");
    score.tracks.push_back(ReadTrack(r, m["tracks"][i], sampleRate));
  }
  return score;
}
}  // namespace

std::optional<SoundPreset> ReadSoundPreset(const Json& j, const std::string& file, std::string& error) {
  Reader r(file);
  try {
    if (!j.is_object()) r.Fail("a sound preset is a JSON object");
    r.WarnUnknownKeys(j, {"sampleRate", "peak", "loop", "length", "voices", "music"});
    SoundPreset p;
    // Settled before any voice is read, because the frequency limits depend on it.
    double rate = r.Number(j, "sampleRate", 22050, 8000, 96000);
    // 33075 lies midway between the two supported rates: 32000 becomes 22050, and 48000 becomes
    // 44100.
    p.sampleRate = rate >= 33075 ? 44100 : 22050;
    if (rate != p.sampleRate)
      Log::Warning(file + ": sampleRate " + Format(rate) + " is not 22050 or 44100; using " +
                   Format(p.sampleRate));
    p.peak = static_cast<float>(r.Number(j, "peak", p.peak, 0.01, 1));
    p.loop = r.Bool(j, "loop", false);
    double natural = 0;
    if (j.contains("voices")) {
      Reader::Scope s(r, "voices");
      p.voices = ReadVoiceList(r, j["voices"], p.sampleRate);
    }
    if (j.contains("music")) {
      MusicScore score;
      {
        Reader::Scope s(r, "music");
        score = ReadScore(r, j["music"], p.sampleRate);
      }
      std::string why;
      // Adds the notes after any plain voices already read, so a preset can have both.
      if (!ScoreVoices(score, file, p.voices, why)) {
        Reader::Scope s(r, "music");
        r.Fail(why);
      }
      // The score alone sets the length, even if a release or a plain voice runs longer, so a loop
      // stays an exact number of bars.
      natural = ScoreLength(score);
    }
    if (p.voices.empty()) r.Fail("no \"voices\" and no \"music\": nothing to play");
    // Counted after the music is expanded, so each layer of each note is one voice towards the
    // limit.
    if (p.voices.size() > kMaxVoices) r.Fail("more than " + std::to_string(kMaxVoices) + " voices");
    // Without music the sound lasts until its latest voice ends: voices ending at 0.3 s and 1.2 s
    // give 1.2 s.
    if (natural == 0)
      for (const SynthVoice& v : p.voices) natural = std::max(natural, v.delay + VoiceLength(v));
    if (natural > kMaxLength && !j.contains("length"))
      Log::Warning(file + ": the sound lasts " + Format(natural) + " s; cut to " + Format(kMaxLength) + " s");
    // A length given in the preset wins over the natural one and may cut it short or extend it.
    p.length = r.Number(j, "length", std::min(natural, kMaxLength), 0.01, kMaxLength);
    return p;
  } catch (const PresetError& e) {
    // The message already holds the full path, since Fail built it before the scopes unwound.
    error = e.what();
    return std::nullopt;
  }
}

size_t SampleCount(const SoundPreset& preset) {
  // Rounds up so that a partial last sample is kept: 0.50001 s at 22050 gives 11026.
  return static_cast<size_t>(std::ceil(preset.length * preset.sampleRate));
}

std::vector<std::int16_t> SynthesisePreset(const SoundPreset& preset) {
  std::vector<float> mix(SampleCount(preset), 0.0f);
  for (const SynthVoice& v : preset.voices) RenderVoice(v, preset.sampleRate, mix, preset.loop);
  float loudest = 0;
  for (float s : mix) loudest = std::max(loudest, std::abs(s));
  // Scales the loudest sample to the preset's peak, raising quiet mixes as well as lowering loud
  // ones, so voice gains matter only relative to each other. With peak 1 and a loudest value of 2,
  // a sample of 1 becomes 16384. A silent mix gets 0 to avoid dividing by zero.
  float scale = loudest > 0 ? preset.peak / loudest * 32767.0f : 0.0f;
  std::vector<std::int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0f, 32767.0f)));
  return out;
}

}  // namespace ink
