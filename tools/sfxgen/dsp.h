// Small DSP kit shared by the effect recipes and the music: oscillators,
// envelopes, noise, filters, a formant voice, a reverb and buffer helpers.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
  std::vector<float> l, r;
  size_t size() const { return l.size(); }
  void resize(size_t n) { l.assign(n, 0.0f); r.assign(n, 0.0f); }
};

inline size_t Samples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kRate));
}
inline double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double Lerp(double a, double b, double u) { return a + (b - a) * u; }
inline double Clamp01(double u) { return u < 0 ? 0 : (u > 1 ? 1 : u); }
// Exponential glide from a to b (both > 0) as u goes 0..1.
inline double Glide(double a, double b, double u) { return a * std::pow(b / a, Clamp01(u)); }

// xorshift64*: fast, deterministic, good enough for noise.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { if (!s_) s_ = 1; }
  uint32_t Next() {
    s_ ^= s_ >> 12; s_ ^= s_ << 25; s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  double Uni() { return Next() * (1.0 / 4294967296.0); }           // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uni(); }
  float Bip() { return static_cast<float>(Uni() * 2.0 - 1.0); }     // [-1, 1)
  int Below(int n) { return static_cast<int>(Uni() * n); }

 private:
  uint64_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

// Phase-accumulating oscillator; saw and square are band-limited with polyBLEP
// so high notes and fast sweeps do not alias into hiss.
struct Osc {
  Wave wave = Wave::Sine;
  double phase = 0.0;
  double width = 0.5;  // pulse width for Pulse
  explicit Osc(Wave w = Wave::Sine, double startPhase = 0.0) : wave(w), phase(startPhase) {}
  float Next(double hz);
};

struct Biquad {
  enum Type { LowPass, HighPass, BandPass, Peak };
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  void Set(Type type, double hz, double q, double gainDb = 0.0);
  float Process(float x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
  }
  void Reset() { z1 = z2 = 0; }
};

// Attack-decay-sustain-release level at time t of a note whose gate lasts `gate`.
double Adsr(double t, double gate, double a, double d, double s, double r);
// Linear attack then exponential decay with time constant tau.
inline double Perc(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Tone from t0 for dur seconds; hz(t) and amp(t) take time since t0.
template <class F, class A>
void AddTone(Mono& b, double t0, double dur, Wave w, F hz, A amp, float gain = 1.0f,
             double phase = 0.0) {
  Osc osc(w, phase);
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    b[start + i] += gain * static_cast<float>(amp(t)) * osc.Next(hz(t));
  }
}

// Filtered white noise; cutoff(t) is re-applied every 16 samples.
template <class C, class A>
void AddNoise(Mono& b, Rng& rng, double t0, double dur, Biquad::Type type, C cutoff, double q,
              A amp, float gain = 1.0f) {
  Biquad f;
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    if ((i & 15) == 0) f.Set(type, cutoff(t), q);
    b[start + i] += gain * static_cast<float>(amp(t)) * f.Process(rng.Bip());
  }
}

struct Formants { double f1, f2, f3; };
// Vowel formants of a child's voice; scale for other speakers.
Formants Vowel(char v);
Formants MixFormants(const Formants& a, const Formants& b, double u);

// Formant voice: a glottal buzz at f0(t) with breath, through three resonances
// at formants(t) (scaled by `scale`).
template <class F, class V, class A>
void AddVoice(Mono& b, Rng& rng, double t0, double dur, F f0, V formants, A amp, float gain,
              double breath = 0.15, double scale = 1.0) {
  Osc src(Wave::Saw);
  Biquad r1, r2, r3, tilt;
  tilt.Set(Biquad::LowPass, 3500.0, 0.7);
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    if ((i & 31) == 0) {
      Formants fm = formants(t);
      r1.Set(Biquad::BandPass, fm.f1 * scale, 6.0);
      r2.Set(Biquad::BandPass, fm.f2 * scale, 9.0);
      r3.Set(Biquad::BandPass, fm.f3 * scale, 11.0);
    }
    float x = tilt.Process(src.Next(f0(t))) + static_cast<float>(breath) * rng.Bip();
    float y = r1.Process(x) * 1.0f + r2.Process(x) * 0.55f + r3.Process(x) * 0.25f;
    b[start + i] += gain * static_cast<float>(amp(t)) * y;
  }
}

// Inharmonic struck bar / bell: partial ratios with their own decay.
void AddBell(Mono& b, double t0, double hz, double dur, float gain, const double* ratios,
             const double* gains, const double* taus, int count);

// Karplus-Strong plucked string.
void AddPluck(Mono& b, Rng& rng, double t0, double hz, double dur, float gain, double damping = 0.996,
              double brightness = 0.5);

// Freeverb-style stereo reverb of `in`, added into `out` (may be the same
// buffer). With `circular` the buffer is one period of an endless loop: the
// tail of its end flows into its start.
struct ReverbParams { double room = 0.8; double damp = 0.4; double wet = 0.25; double width = 1.0; };
void Reverb(const Stereo& in, Stereo& out, const ReverbParams& p, bool circular);
void ReverbMono(Mono& io, const ReverbParams& p);

// Finishing an effect: trims trailing silence, removes DC, fades both ends so
// the sound starts and stops at rest, and normalises the peak.
void Finish(Mono& b, float peak);
// Same for a sound that loops: keeps its length, filters it circularly.
void FinishLoop(Mono& b, float peak);

void Normalize(Mono& b, float peak);
void Normalize(Stereo& s, float peak);
float Peak(const Mono& b);

// Adds src into dst at sample offset, growing dst as needed.
void MixInto(Mono& dst, const Mono& src, size_t offset, float gain = 1.0f);

}  // namespace sfx
