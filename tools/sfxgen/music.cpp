// The menu waltz "Granny's Lament" and the battle march "Battle of the
// Vexmire", composed as chord charts and melody lines, played by a handful of
// synthesised instruments.
//
// Loops are rendered into circular buffers: a note (or reverb tail) running
// past the end of a loop wraps around to its start, so the last sample of the
// loop flows into the first exactly as it would after a repeat.
#include "music.h"

#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace sfx {

namespace {

// Drums must stay first and Tom last among them, because IsDrum compares against Tom.
enum class Ins {
  Kick, Snare, HatClosed, HatOpen, Crash, Tom,         // drums
  Bass, Accordion, Clarinet, Brass, Glock, Pizz,       // battle band
  MusicBox, Pad, SoftBass, Flute, Harp                 // menu ensemble
};

bool IsDrum(Ins i) { return i <= Ins::Tom; }

// ---- Instruments ----------------------------------------------------------------------

// Renders one note (hz, gate in seconds, velocity) of an instrument, release included.
Mono RenderNote(Ins ins, double hz, double gate, float vel, Rng& rng) {
  // Each case fills this buffer with the whole note, including its release tail; Band caches the
  // result per note key.
  Mono b;
  switch (ins) {
    // Pitch drops from 158 Hz (48 + 110) towards 48 Hz with a 35 ms time constant, and a 2 ms
    // band-passed noise click is laid on top.
    case Ins::Kick: {
      AddTone(b, 0, 0.45, Wave::Sine, [](double t) { return 48 + 110 * std::exp(-t / 0.035); },
              [](double t) { return Perc(t, 0.001, 0.16); }, vel);
      AddNoise(b, rng, 0, 0.01, Biquad::BandPass, [](double) { return 3000.0; }, 0.8,
               [](double t) { return Perc(t, 0.0003, 0.002); }, 0.3f * vel);
      break;
    }
    case Ins::Snare: {
      AddTone(b, 0, 0.2, Wave::Triangle, [](double t) { return 185 + 40 * std::exp(-t / 0.02); },
              [](double t) { return Perc(t, 0.001, 0.045); }, 0.5f * vel);
      AddNoise(b, rng, 0, 0.35, Biquad::BandPass, [](double) { return 2800.0; }, 0.6,
               [](double t) { return Perc(t, 0.001, 0.075); }, 0.9f * vel);
      AddNoise(b, rng, 0, 0.2, Biquad::HighPass, [](double) { return 6500.0; }, 0.7,
               [](double t) { return Perc(t, 0.001, 0.04); }, 0.35f * vel);
      break;
    }
    case Ins::HatClosed:
    case Ins::HatOpen: {
      // Closed hats decay in 22 ms and open hats in 120 ms; each buffer lasts six time constants,
      // so 0.132 s versus 0.72 s.
      double tau = ins == Ins::HatClosed ? 0.022 : 0.12;
      AddNoise(b, rng, 0, tau * 6, Biquad::HighPass, [](double) { return 7500.0; }, 0.8,
               [tau](double t) { return Perc(t, 0.0005, tau); }, 0.5f * vel);
      break;
    }
    case Ins::Crash: {
      AddNoise(b, rng, 0, 2.8, Biquad::HighPass, [](double) { return 4500.0; }, 0.6,
               [](double t) { return Perc(t, 0.002, 0.6); }, 0.45f * vel);
      AddNoise(b, rng, 0, 1.5, Biquad::BandPass, [](double) { return 9000.0; }, 1.2,
               [](double t) { return Perc(t, 0.002, 0.3); }, 0.3f * vel);
      break;
    }
    case Ins::Tom: {
      // The tom starts at 1.5 times its pitch and settles to `hz` within a few tens of
      // milliseconds.
      AddTone(b, 0, 0.5, Wave::Sine, [hz](double t) { return hz * (1 + 0.5 * std::exp(-t / 0.03)); },
              [](double t) { return Perc(t, 0.001, 0.14); }, vel);
      break;
    }
    case Ins::Bass: {
      // Plucky bass: a saw under a filter that snaps shut, with a sine under it.
      double dur = gate + 0.06;
      Osc saw(Wave::Saw), sub(Wave::Sine);
      Biquad lp;
      size_t n = Samples(dur);
      b.resize(n);
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Adsr(t, gate, 0.004, 0.18, 0.55, 0.06);
        // Filter coefficients are recomputed every 16 samples; the cutoff starts at 1320 Hz and
        // decays towards 220 Hz.
        if ((i & 15) == 0) lp.Set(Biquad::LowPass, 220 + 1100 * std::exp(-t / 0.08), 1.3);
        b[i] = vel * static_cast<float>(env) * (0.7f * lp.Process(saw.Next(hz)) + 0.55f * sub.Next(hz));
      }
      break;
    }
    case Ins::Accordion:
    case Ins::Clarinet:
    case Ins::Brass: {
      // Brass gets a longer release; `dur` covers the gate plus this release so the Adsr tail fits
      // in the buffer.
      double rel = ins == Ins::Brass ? 0.09 : 0.06;
      double dur = gate + rel;
      // Accordion: three reeds, the outer two tuned apart for the musette shimmer.
      Osc r1(Wave::Saw), r2(Wave::Pulse, 0.3), r3(Wave::Pulse, 0.6), sq(Wave::Square);
      // Both pulse reeds end up with width 0.35, whatever their constructor's second argument set.
      r2.width = r3.width = 0.35;
      Biquad lp, body;
      // This cutoff only lasts for Brass until i = 0, where the loop resets it at once, so it
      // really matters just for Accordion and Clarinet.
      lp.Set(Biquad::LowPass, ins == Ins::Clarinet ? 2600 : 3000, 0.8);
      body.Set(Biquad::Peak, 1200, 1.0, 4.0);
      size_t n = Samples(dur);
      b.resize(n);
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        float x;
        double env;
        if (ins == Ins::Accordion) {
          env = Adsr(t, gate, 0.012, 0.05, 0.85, rel);
          // The outer reeds are detuned by plus and minus 0.69%, and their beating gives the
          // shimmer.
          x = 0.27f * r1.Next(hz) + 0.18f * r2.Next(hz * 1.0069) + 0.18f * r3.Next(hz * 0.9931);
        } else if (ins == Ins::Clarinet) {
          env = Adsr(t, gate, 0.018, 0.08, 0.85, rel);
          // Vibrato depth fades in between 0.12 s and 0.27 s, up to plus or minus 0.5% at 5.6 Hz.
          double vib = 1 + 0.005 * Clamp01((t - 0.12) / 0.15) * std::sin(kTwoPi * 5.6 * t);
          x = 0.75f * sq.Next(hz * vib) + 0.25f * r1.Next(hz * vib);
        } else {
          env = Adsr(t, gate, 0.03, 0.12, 0.75, rel);
          // Brightness follows the envelope: the cutoff runs from 400 Hz at silence to 3600 Hz at
          // full level.
          if ((i & 15) == 0) lp.Set(Biquad::LowPass, 400 + 3200 * env, 1.1);
          x = 0.5f * (r1.Next(hz * 1.003) + sq.Next(hz * 0.997) * 0.6f);
        }
        // All three reed voices pass through the 1200 Hz peak and then the lowpass.
        b[i] = vel * static_cast<float>(env) * lp.Process(body.Process(x));
      }
      break;
    }
    case Ins::Glock: {
      // Inharmonic partial ratios with faster decays for the higher partials, handed to AddBell as
      // three parallel arrays.
      const double ratios[] = {1.0, 2.76, 5.4};
      const double gains[] = {1.0, 0.2, 0.06};
      const double taus[] = {0.55, 0.12, 0.04};
      AddBell(b, 0, hz, 1.8, vel * 0.6f, ratios, gains, taus, 3);
      break;
    }
    case Ins::Pizz:
      AddPluck(b, rng, 0, hz, 0.7, vel, 0.993, 0.55);
      break;
    case Ins::MusicBox: {
      const double ratios[] = {1.0, 2.0, 3.0, 5.43};
      const double gains[] = {1.0, 0.22, 0.08, 0.05};
      const double taus[] = {1.1, 0.45, 0.25, 0.08};
      AddBell(b, 0, hz, 3.5, vel * 0.6f, ratios, gains, taus, 4);
      break;
    }
    case Ins::Pad: {
      // The one-second tail matches the Adsr release of 1.0 s.
      double dur = gate + 1.0;
      Osc a(Wave::Saw, 0.1), c(Wave::Saw, 0.6), s(Wave::Sine);
      Biquad lp;
      lp.Set(Biquad::LowPass, 1100, 0.6);
      size_t n = Samples(dur);
      b.resize(n);
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Adsr(t, gate, 0.6, 0.4, 0.8, 1.0);
        // The two saws are detuned by plus and minus 0.35% around a plain sine.
        float x = 0.35f * (a.Next(hz * 1.0035) + c.Next(hz * 0.9965)) + 0.4f * s.Next(hz);
        b[i] = vel * static_cast<float>(env) * lp.Process(x);
      }
      break;
    }
    case Ins::SoftBass: {
      // A sine with an octave triangle at 0.2 of its level; both are held 0.4 s past the gate for
      // the release.
      AddTone(b, 0, gate + 0.4, Wave::Sine, [hz](double) { return hz; },
              [gate](double t) { return Adsr(t, gate, 0.02, 0.6, 0.5, 0.4); }, vel);
      AddTone(b, 0, gate + 0.4, Wave::Triangle, [hz](double) { return hz * 2; },
              [gate](double t) { return Adsr(t, gate, 0.02, 0.3, 0.2, 0.4); }, 0.2f * vel);
      break;
    }
    case Ins::Flute: {
      double dur = gate + 0.15;
      Osc o(Wave::Sine), h(Wave::Sine);
      Biquad breath;
      // Breath noise is band-passed around the second harmonic, so it follows the pitch.
      breath.Set(Biquad::BandPass, hz * 2, 2.0);
      size_t n = Samples(dur);
      b.resize(n);
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Adsr(t, gate, 0.08, 0.1, 0.9, 0.15);
        // Vibrato fades in between 0.25 s and 0.55 s, at plus or minus 0.6%.
        double vib = 1 + 0.006 * Clamp01((t - 0.25) / 0.3) * std::sin(kTwoPi * 5.0 * t);
        float x = o.Next(hz * vib) + 0.18f * h.Next(hz * 2 * vib) + 0.25f * breath.Process(rng.Bip());
        b[i] = vel * 0.7f * static_cast<float>(env) * x;
      }
      break;
    }
    case Ins::Harp:
      // Uses the same pluck as Pizz but rings longer (2.2 s against 0.7 s), with higher decay and
      // tone settings.
      AddPluck(b, rng, 0, hz, 2.2, vel, 0.998, 0.9);
      break;
  }
  return b;
}

// ---- Score --------------------------------------------------------------------------------

struct Ev {
  // `len` is the sounding length, already shortened by AddMelody's legato factor.
  double beat, len;  // in beats
  Ins ins;
  // Drum events carry 0 here; only Tom turns its pitch into a frequency.
  int midi;
  float vel;
};

// `pan` runs from -1 (left) to 1 (right); `send` is the fraction of the note sent to reverb.
struct Mix { float pan, send; };

Mix MixOf(Ins i) {
  switch (i) {
    case Ins::Kick: return {0.0f, 0.03f};
    case Ins::Snare: return {0.08f, 0.12f};
    case Ins::HatClosed: case Ins::HatOpen: return {0.35f, 0.05f};
    case Ins::Crash: return {-0.3f, 0.15f};
    case Ins::Tom: return {-0.2f, 0.1f};
    case Ins::Bass: return {0.0f, 0.02f};
    case Ins::Accordion: return {-0.35f, 0.2f};
    case Ins::Clarinet: return {0.15f, 0.25f};
    case Ins::Brass: return {0.1f, 0.25f};
    case Ins::Glock: return {0.45f, 0.3f};
    case Ins::Pizz: return {-0.4f, 0.25f};
    case Ins::MusicBox: return {0.2f, 0.45f};
    case Ins::Pad: return {-0.25f, 0.5f};
    case Ins::SoftBass: return {0.0f, 0.2f};
    case Ins::Flute: return {0.1f, 0.4f};
    case Ins::Harp: return {-0.35f, 0.4f};
  }
  // Reached only for a value outside the listed enumerators.
  return {0.0f, 0.0f};
}

// "C#5" gives C = 0, plus 1 for '#', then 12 * (5 + 1) + 1 = 73; "A4" gives 69. The first
// character must be an uppercase A to G.
int NoteNumber(const std::string& s) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  size_t i = 0;
  int pc = kSemis[s[i++] - 'A'];
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  int octave = std::stoi(s.substr(i));
  return 12 * (octave + 1) + pc;
}

// Melody text: tokens "D5:2" (note and length in eighths, default 1) or "r:2".
void AddMelody(std::vector<Ev>& evs, double beat, const std::string& text, Ins ins, float vel,
               int transpose = 0, double legato = 0.9) {
  std::string clean = text;
  for (char& c : clean)
    if (c == '|') c = ' ';  // bar lines are only for the reader
  std::istringstream in(clean);
  std::string tok;
  while (in >> tok) {
    size_t colon = tok.find(':');
    // Lengths are in eighths, so "F5:2" lasts 0.5 * 2 = 1 beat; a token without a colon is one
    // eighth.
    double eighths = colon == std::string::npos ? 1.0 : std::stod(tok.substr(colon + 1));
    std::string name = tok.substr(0, colon);
    double len = eighths * 0.5;
    // Rests add no event but still move `beat` forward; notes sound for len * legato, for example
    // 0.9 of a 1-beat slot.
    if (name != "r") evs.push_back({beat, len * legato, ins, NoteNumber(name) + transpose, vel});
    beat += len;
  }
}

// `root` is normalised to 0..11; `seventh` of 0 is the only "absent" marker, which MenuMusic
// tests.
struct Chord {
  int root;            // pitch class
  int third, fifth, seventh;  // intervals; seventh 0 when absent
};

Chord ParseChord(const std::string& s) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};
  size_t i = 0;
  int pc = kSemis[s[i++] - 'A'];
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  std::string q = s.substr(i);
  // `(pc + 12) % 12` wraps spellings such as "Cb" (-1) to 11.
  Chord c{(pc + 12) % 12, 4, 7, 0};
  // "Gm" gives root 7 and third 3; "E7" gives root 4, third 4 and seventh 10.
  if (!q.empty() && q[0] == 'm') c.third = 3;
  if (q.find('7') != std::string::npos) c.seventh = 10;
  return c;
}

// Chart text: one entry per bar separated by '|'; a bar may hold two chords.
std::vector<std::vector<Chord>> ParseChart(const std::string& chart) {
  // "Gm A" in one segment gives a bar with two chords, and ArrangeSection then splits the bar in
  // half.
  std::vector<std::vector<Chord>> bars;
  std::istringstream in(chart);
  std::string bar;
  while (std::getline(in, bar, '|')) {
    std::istringstream bs(bar);
    std::string name;
    std::vector<Chord> chords;
    while (bs >> name) chords.push_back(ParseChord(name));
    bars.push_back(chords);
  }
  return bars;
}

// Pitch of pitch class pc in [lo, lo + 12).
int Place(int pc, int lo) { return lo + ((pc - lo) % 12 + 12) % 12; }

// ---- Rendering ------------------------------------------------------------------------------

struct Layer {
  // `dry` is the direct mix and `send` the reverb input; Finalize empties `send`.
  Stereo dry, send;
  // When true, indices wrap modulo the layer length so tails spill into the loop's start;
  // otherwise samples outside are dropped.
  bool circular = false;
};

class Band {
 public:
  // rng_ is used only when a note is rendered for the first time, so repeats of a cached note are
  // identical and the result depends on the order of first use.
  explicit Band(uint64_t seed) : rng_(seed) {}

  // Adds the events into the layer; beat 0 falls on sample `origin` (may be
  // fractional or negative), with spb samples per beat.
  void Play(const std::vector<Ev>& evs, double origin, double spb, Layer& layer) {
    const long size = static_cast<long>(layer.dry.size());
    for (const Ev& e : evs) {
      // Beats times samples per beat give samples, and dividing by kRate gives seconds.
      double gate = e.len * spb / kRate;
      // Velocity steps keep the cache small; drums do not care about length.
      int velStep = static_cast<int>(std::lround(e.vel * 20));
      // Drums key on length 0, so every length of a drum shares one render.
      size_t gateKey = IsDrum(e.ins) ? 0 : Samples(gate);
      auto key = std::make_tuple(static_cast<int>(e.ins), e.midi, gateKey, velStep);
      auto it = cache_.find(key);
      if (it == cache_.end())
        it = cache_.emplace(key, RenderNote(e.ins, MidiHz(e.midi), gate, velStep / 20.0f, rng_)).first;
      const Mono& m = it->second;
      Mix mix = MixOf(e.ins);
      // Constant-power pan: pan -1 gives phi 0 (gl = 1.414, gr = 0), and pan 0 gives phi = pi/4
      // with both gains at 1.
      double phi = (mix.pan + 1) * kPi / 4;
      float gl = static_cast<float>(std::cos(phi) * std::sqrt(2.0));
      float gr = static_cast<float>(std::sin(phi) * std::sqrt(2.0));
      // `origin` may be negative or fractional; the start is rounded to the nearest sample.
      long start = std::lround(origin + e.beat * spb);
      for (size_t i = 0; i < m.size(); ++i) {
        long idx = start + static_cast<long>(i);
        if (layer.circular) {
          // C++ `%` keeps the sign of a negative index, so -3 with a size of 100 gives -3, which
          // the next line turns into 97.
          idx %= size;
          if (idx < 0) idx += size;
        } else if (idx < 0 || idx >= size) {
          continue;
        }
        float x = m[i];
        layer.dry.l[idx] += gl * x;
        layer.dry.r[idx] += gr * x;
        // The send bus gets the same panned signal, scaled by the instrument's send amount.
        layer.send.l[idx] += gl * x * mix.send;
        layer.send.r[idx] += gr * x * mix.send;
      }
    }
  }

 private:
  Rng rng_;
  // Key: instrument, MIDI note, gate in samples (0 for drums), velocity step.
  std::map<std::tuple<int, int, size_t, int>, Mono> cache_;
};

// Passes the send bus, the dry bus and the circular flag to Reverb, then frees `send`. Play must
// not run on this layer afterwards, since it indexes `send` by the size of `dry`.
void Finalize(Layer& layer, const ReverbParams& rp) {
  Reverb(layer.send, layer.dry, rp, layer.circular);
  layer.send = Stereo();
}

// ---- Battle of the Vexmire --------------------------------------------------------------

enum Drums { kNoDrums, kLightDrums, kFullDrums };

struct Section {
  const char* chart;      // 8 bars
  const char* melody;     // lead line, may be empty
  Ins lead;
  const char* hook;       // glockenspiel line, may be empty
  Drums drums;
  bool stabs;
  bool fill;              // drum fill in the last bar
  bool glockDoubles;      // glockenspiel doubles the lead an octave up
  bool pizzArp;           // pizzicato arpeggios
  // Multiplies every velocity in the section.
  float level;
};

// Each line holds 8 bars of 8 eighths, which fill the 32 beats of a section.
const char* kThemeA =
    "D5:2 A4 D5 F5:2 E5 D5 | E5:2 F5 E5 D5:2 A4:2 | Bb4:2 D5 G5 G5:2 F5 E5 | E5:2 C#5 D5 E5:2 A4:2 |"
    "D5:2 A4 D5 F5:2 A5:2 | Bb5:2 A5 G5 F5:2 D5:2 | G5 F5 E5 D5 C#5:2 E5:2 | D5:4 r:2 A4 C#5";
const char* kThemeA2 =
    "D5:2 A4 D5 F5:2 E5 D5 | E5:2 F5 E5 D5:2 A4:2 | Bb4:2 D5 G5 G5:2 F5 E5 | E5:2 C#5 D5 E5:2 A4:2 |"
    "D5:2 A4 D5 F5:2 A5:2 | Bb5:2 A5 G5 F5:2 D5:2 | G5:2 Bb5:2 A5:2 C#5:2 | D5:6 r:2";
const char* kThemeB =
    "A5:3 G5 F5:2 C5:2 | E5:3 F5 G5:2 E5:2 | F5:3 E5 D5:2 A4:2 | Bb4:2 D5:2 F5:4 |"
    "A5:3 G5 F5:2 A5:2 | C6:3 Bb5 A5:2 G5:2 | F5:2 D5:2 E5:2 G5:2 | F5:6 r:2";
const char* kThemeB2 =
    "A5:3 G5 F5:2 C5:2 | E5:3 F5 G5:2 E5:2 | F5:3 E5 D5:2 A4:2 | Bb4:2 D5:2 F5:4 |"
    "A5:3 G5 F5:2 A5:2 | C6:3 Bb5 A5:2 G5:2 | G5:2 Bb5:2 D6:2 Bb5:2 | A5:4 E5:2 C#5:2";
const char* kBridge =
    "G5 r G5 r Bb5:2 A5 G5 | F5 r F5 r A5:2 G5 F5 | D5 r D5 r G5:2 F5 E5 | C#5:2 E5:2 A5:4 |"
    "D6:2 C6 Bb5 F5:2 D5:2 | C6:2 Bb5 A5 F5:2 C5:2 | Bb5:2 A5 G5 D5:2 G5:2 | A5:4 C#5:2 E5:2";
const char* kTurn =
    "D5:4 F5:4 | G5:4 Bb5:4 | A5:4 F5:4 | E5:4 C#5:4 | D5:4 F5:4 | G5:4 Bb5:4 | A5:8 | r:8";
const char* kHook =
    "D6:2 A5:2 F5:2 A5:2 | D6:2 A5:2 F5:2 A5:2 | D6:2 Bb5:2 F5:2 Bb5:2 | C#6:2 A5:2 E5:2 A5:2 |"
    "D6:2 A5:2 F5:2 A5:2 | D6:2 A5:2 F5:2 A5:2 | D6:2 Bb5:2 F5:2 Bb5:2 | C#6:2 A5:2 E5:2 A5:2";

// Eight bars per chart; "Gm A" and "Bb C" split a bar between two chords.
const char* kChartI = "Dm|Dm|Bb|A|Dm|Dm|Bb|A";
const char* kChartA = "Dm|Dm|Gm|A|Dm|Bb|Gm A|Dm";
const char* kChartB = "F|C|Dm|Bb|F|C|Bb C|F";
const char* kChartB2 = "F|C|Dm|Bb|F|C|Gm|A";
const char* kChartD = "Gm|Dm|Gm|A|Bb|F|Gm|A";
const char* kChartC = "Gm|Dm|Bb|A|Gm|Dm|Bb|A";
const char* kChartT = "Dm|Gm|Dm|A|Dm|Gm|A|A";

// The intro plays once; the loop repeats for as long as the battle lasts.
// Both end on the same turnaround so the loop's end matches the intro's.
const Section kIntro[] = {
    {kChartI, "", Ins::Clarinet, "", kLightDrums, false, true, false, false, 0.8f},
    {kChartI, "", Ins::Clarinet, kHook, kFullDrums, true, false, false, false, 0.9f},
    {kChartA, kThemeA, Ins::Clarinet, "", kFullDrums, true, false, false, false, 1.0f},
    {kChartA, kThemeA2, Ins::Clarinet, "", kFullDrums, true, true, false, false, 1.0f},
    {kChartB, kThemeB, Ins::Accordion, "", kFullDrums, true, false, false, false, 1.0f},
    {kChartB2, kThemeB2, Ins::Accordion, "", kFullDrums, true, true, false, false, 1.0f},
    {kChartC, "", Ins::Clarinet, "", kLightDrums, false, true, false, true, 0.85f},
    {kChartT, kTurn, Ins::Brass, "", kFullDrums, true, true, false, false, 1.0f},
};
const Section kLoop[] = {
    {kChartA, kThemeA, Ins::Clarinet, "", kFullDrums, true, false, false, false, 1.0f},
    {kChartA, kThemeA2, Ins::Clarinet, "", kFullDrums, true, true, false, true, 1.0f},
    {kChartB, kThemeB, Ins::Accordion, "", kFullDrums, true, false, false, false, 1.0f},
    {kChartB2, kThemeB2, Ins::Accordion, "", kFullDrums, true, true, true, false, 1.0f},
    {kChartD, kBridge, Ins::Brass, "", kFullDrums, true, false, false, false, 1.0f},
    {kChartD, kBridge, Ins::Clarinet, "", kFullDrums, true, true, true, true, 1.0f},
    {kChartA, kThemeA2, Ins::Brass, "", kFullDrums, true, true, true, false, 1.0f},
    {kChartT, kTurn, Ins::Brass, "", kFullDrums, true, true, false, false, 1.0f},
};

// Writes one 8-bar section starting at `beat`.
void ArrangeSection(std::vector<Ev>& evs, double beat, const Section& s) {
  auto bars = ParseChart(s.chart);
  const float lv = s.level;
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    // Four beats per bar.
    double b0 = beat + 4.0 * bar;
    bool lastBar = bar + 1 == bars.size();
    const auto& chords = bars[bar];
    // Bass: root on 1 (and 3 for a second chord), fifth on 3, a bounce on 4-and.
    for (size_t c = 0; c < chords.size(); ++c) {
      const Chord& ch = chords[c];
      // Bass roots lie in MIDI 38..49.
      int root = Place(ch.root, 38);
      double cb = b0 + 2.0 * c;
      evs.push_back({cb, 0.8, Ins::Bass, root, 0.9f * lv});
      if (chords.size() == 1) {
        // The fifth above, unless it would pass 52; then the fourth below. Bb at 46 gives 53, so
        // 41 is played.
        evs.push_back({b0 + 2.0, 0.8, Ins::Bass, root + 7 > 52 ? root - 5 : root + 7, 0.8f * lv});
        evs.push_back({b0 + 3.5, 0.4, Ins::Bass, root + 12, 0.65f * lv});
      } else {
        evs.push_back({cb + 1.5, 0.4, Ins::Bass, root + 12, 0.6f * lv});
      }
      // Accordion stabs on the off-beats: the "pah" of oom-pah.
      if (s.stabs) {
        int tones[3] = {Place(ch.root, 57), Place(ch.root + ch.third, 57), Place(ch.root + ch.fifth, 57)};
        // A one-chord bar gets stabs on beats 2 and 4; in a split bar each chord gets one stab.
        for (int k = 0; k < (chords.size() == 1 ? 2 : 1); ++k)
          for (int t : tones)
            evs.push_back({cb + 1.0 + 2.0 * k, 0.35, Ins::Accordion, t, 0.16f * lv});
      }
      if (s.pizzArp) {
        int tones[4] = {Place(ch.root, 62), Place(ch.root + ch.third, 62), Place(ch.root + ch.fifth, 62),
                        Place(ch.root, 62) + 12};
        // Eighths across the whole bar, or across half of it when the bar is split.
        int steps = chords.size() == 1 ? 8 : 4;
        for (int k = 0; k < steps; ++k)
          evs.push_back({cb + 0.5 * k, 0.5, Ins::Pizz, tones[k % 4], 0.5f * lv});
      }
    }
    // Drums.
    if (s.drums != kNoDrums) {
      // Only full-drum sections open with a crash.
      if (bar == 0 && s.drums == kFullDrums) evs.push_back({b0, 2.0, Ins::Crash, 0, 0.8f * lv});
      bool fillBar = lastBar && s.fill;
      for (int e = 0; e < 8; ++e) {
        double t = b0 + 0.5 * e;
        // In a fill bar the groove stops after beat 2 and the fill takes beats 3 and 4.
        if (fillBar && e >= 4) break;
        bool off = e % 2 == 1;
        // The last eighth is an open hat in full drums; off-beats are louder, and light drums are
        // scaled by 0.7.
        evs.push_back({t, 0.25, (e == 7 && s.drums == kFullDrums) ? Ins::HatOpen : Ins::HatClosed, 0,
                       (off ? 0.7f : 0.45f) * lv * (s.drums == kLightDrums ? 0.7f : 1.0f)});
        // Kick on beats 1 and 3, plus a softer one on the "and" of 2 in full drums.
        if (e == 0 || e == 4 || (s.drums == kFullDrums && e == 3))
          evs.push_back({t, 0.5, Ins::Kick, 0, (e == 3 ? 0.55f : 0.8f) * lv});
        if (s.drums == kFullDrums && (e == 2 || e == 6))
          evs.push_back({t, 0.5, Ins::Snare, 0, 0.85f * lv});
      }
      if (fillBar) {
        // Snare sixteenths rising in level, with toms walking down.
        for (int k = 0; k < 8; ++k) {
          double t = b0 + 2.0 + 0.25 * k;
          evs.push_back({t, 0.25, Ins::Snare, 0, (0.35f + 0.08f * k) * lv});
          // Integer division walks the toms down through 55, 52, 49 and 46 for k = 0, 2, 4 and 6.
          if (k % 2 == 0) evs.push_back({t, 0.25, Ins::Tom, 55 - 3 * k / 2, 0.5f * lv});
        }
        evs.push_back({b0 + 2.0, 0.5, Ins::Kick, 0, 0.9f * lv});
      }
    }
  }
  // An empty string means the section has no lead line.
  if (*s.melody) {
    // Lead velocity is 0.55 for Brass, 0.9 for Accordion and 0.6 otherwise; Brass plays at legato
    // 0.85, the others at 0.92.
    AddMelody(evs, beat, s.melody, s.lead, (s.lead == Ins::Brass ? 0.55f : s.lead == Ins::Accordion ? 0.9f : 0.6f) * lv, 0,
              s.lead == Ins::Brass ? 0.85 : 0.92);
    if (s.glockDoubles) AddMelody(evs, beat, s.melody, Ins::Glock, 0.45f * lv, 12);
  }
  if (*s.hook) AddMelody(evs, beat, s.hook, Ins::Glock, 0.55f * lv);
  if (s.lead == Ins::Brass && *s.melody)
    AddMelody(evs, beat, s.melody, Ins::Accordion, 0.15f * lv, -12, 0.85);  // body under the brass
}

}  // namespace

Stereo BattleMusic() {
  // 64 bars of 4/4 fill the loop exactly: about 151 beats per minute.
  const double loopLen = static_cast<double>(kBattleLoopEnd - kBattleLoopStart);
  // `spb` is in samples: loopLen / 256 beats.
  const double spb = loopLen / 256.0;
  const size_t S = kBattleLoopStart, E = kBattleLoopEnd, L = E - S;

  std::vector<Ev> intro, loop;
  // Each section spans 32 beats, so both parts come to 256 beats.
  for (int k = 0; k < 8; ++k) ArrangeSection(intro, 32.0 * k, kIntro[k]);
  for (int k = 0; k < 8; ++k) ArrangeSection(loop, 32.0 * k, kLoop[k]);

  const ReverbParams rp{0.7, 0.45, 0.6, 0.9};
  // The Band and its cache are shared, so notes the intro renders first are reused unchanged by
  // the loop.
  Band band(1701);
  // The intro's beat grid is the loop's grid shifted back one loop length, so
  // both turnarounds land on the same samples relative to the loop start.
  Layer a;
  // The intro layer covers only samples before the loop start; intro notes sounding past S are
  // dropped.
  a.dry.resize(S);
  a.send.resize(S);
  // With origin S - loopLen, the intro's 256 beats end exactly at sample S; anything before sample
  // 0 is dropped because this layer is not circular.
  band.Play(intro, static_cast<double>(S) - loopLen, spb, a);
  Finalize(a, rp);

  Layer b;
  // Circular over one loop length, so loop tails wrap into its start as they would on a repeat.
  b.circular = true;
  b.dry.resize(L);
  b.send.resize(L);
  band.Play(loop, 0.0, spb, b);
  Finalize(b, rp);

  // The intro hands over to the loop during their shared last bar.
  Stereo out;
  // The output holds the intro, one pass of the loop and kBattleTail more samples taken from the
  // loop's start.
  out.resize(E + kBattleTail);
  // The crossfade lasts one bar, that is 4 beats in samples.
  const size_t x = static_cast<size_t>(4 * spb);
  for (size_t n = 0; n < out.size(); ++n) {
    float l, r;
    if (n < S - x) {
      l = a.dry.l[n];
      r = a.dry.r[n];
    } else if (n < S) {
      float w = static_cast<float>(n - (S - x)) / static_cast<float>(x);
      // Aligns with the loop's last bar: m is L - x at n = S - x and reaches L - 1 just before S,
      // after which the next branch continues from m = 0.
      size_t m = L - (S - n);
      l = a.dry.l[n] * (1 - w) + b.dry.l[m] * w;
      r = a.dry.r[n] * (1 - w) + b.dry.r[m] * w;
    } else {
      // Past S the loop repeats; samples beyond E replay it from its start.
      size_t m = (n - S) % L;
      l = b.dry.l[m];
      r = b.dry.r[m];
    }
    out.l[n] = l;
    out.r[n] = r;
  }
  // The first note starts a hair before the file does: ease it in.
  for (size_t n = 0; n < 256; ++n) {
    float g = static_cast<float>(n) / 256.0f;
    out.l[n] *= g;
    out.r[n] *= g;
  }
  Normalize(out, 0.84f);
  return out;
}

// ---- Granny's Lament ----------------------------------------------------------------------

Stereo MenuMusic() {
  // A waltz in A minor at 72 beats per minute; 32 bars of 3/4.
  const double spb = kRate * 60.0 / 72.0;
  // 32 bars in four 8-bar sections of 24 beats each.
  const int bars = 32;
  const char* chart1 = "Am|F|C|G|Am|Dm|E|E7";
  const char* chart2 = "F|G|Em|Am|Dm|Am|E|Am";
  // Each bar is 6 eighths, that is 3 beats.
  const char* tune1 = "E5:4 A5:2 | C6:3 B5 A5:2 | G5:4 E5:2 | D5:6 | C5:2 D5:2 E5:2 | F5:3 E5 D5:2 | B4:2 C5:2 D5:2 | E5:6";
  const char* tune2 = "A5:4 G5:2 | F5:2 E5:2 D5:2 | E5:4 B4:2 | C5:6 | D5:2 F5:2 A5:2 | G5:3 F5 E5:2 | D5:2 B4:2 G#4:2 | A4:6";

  std::vector<Ev> evs;
  // A separate generator for the harp velocity jitter (0.45 to 0.55), independent of the Band's
  // rendering generator.
  Rng feel(77);
  for (int section = 0; section < 4; ++section) {
    double beat0 = section * 24.0;
    // Sections alternate chart1 and chart2; sections 2 and 3 form the reprise.
    bool second = section % 2 == 1, reprise = section >= 2;
    auto chords = ParseChart(second ? chart2 : chart1);
    for (int bar = 0; bar < 8; ++bar) {
      // Only the first chord of each bar is used.
      const Chord& ch = chords[bar][0];
      double b0 = beat0 + 3.0 * bar;
      evs.push_back({b0, 2.6, Ins::SoftBass, Place(ch.root, 40), 0.45f});
      evs.push_back({b0, 2.9, Ins::Pad, Place(ch.root + ch.third, 55), 0.22f});
      evs.push_back({b0, 2.9, Ins::Pad, Place(ch.root + ch.fifth, 55), 0.2f});
      // Only a seventh chord (here E7) adds the fourth pad voice.
      if (ch.seventh) evs.push_back({b0, 2.9, Ins::Pad, Place(ch.root + ch.seventh, 55), 0.15f});
      // Harp on beats two and three: third, fifth, octave, fifth.
      int arp[4] = {Place(ch.root + ch.third, 57), Place(ch.root + ch.fifth, 57), Place(ch.root, 57) + 12,
                    Place(ch.root + ch.fifth, 57)};
      // Harp eighths on beats 2 and 3.
      for (int k = 0; k < 4; ++k)
        evs.push_back({b0 + 1.0 + 0.5 * k, 0.5, Ins::Harp, arp[k], static_cast<float>(feel.Range(0.45, 0.55))});
      if (reprise)  // the music box twinkles above the flute
        evs.push_back({b0, 1.0, Ins::MusicBox, Place(ch.root + ch.fifth, 81), 0.35f});
    }
    // The music box leads the first two sections and the flute leads the reprise.
    AddMelody(evs, beat0, second ? tune2 : tune1, reprise ? Ins::Flute : Ins::MusicBox, reprise ? 0.55f : 0.8f);
  }

  Layer layer;
  // The whole waltz is one circular loop, so its tails wrap into the opening bars.
  layer.circular = true;
  // 96 beats times `spb` samples, rounded to whole samples.
  const size_t len = static_cast<size_t>(std::lround(spb * 3 * bars));
  layer.dry.resize(len);
  layer.send.resize(len);
  Band band(4242);
  band.Play(evs, 0.0, spb, layer);
  Finalize(layer, {0.85, 0.5, 0.8, 1.0});
  Normalize(layer.dry, 0.8f);
  return layer.dry;
}

}  // namespace sfx
