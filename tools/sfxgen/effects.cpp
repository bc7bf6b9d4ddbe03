// Effect recipes. Each builds its sound from the DSP kit; helpers below are
// the building blocks several recipes share (whooshes, thuds, knocks, voices).
#include "effects.h"

#include <algorithm>

namespace sfx {

namespace {

constexpr float kPeak = 0.89f;  // about -1 dBFS, leaves room for the encoder

// Bell-shaped swell over dur: 0 at both ends.
auto Swell(double dur) {
  return [dur](double t) {
    double u = Clamp01(t / dur);
    double s = std::sin(kPi * u);
    return s * s;
  };
}
auto PercEnv(double attack, double tau) {
  return [attack, tau](double t) { return Perc(t, attack, tau); };
}
auto Const(double v) {
  return [v](double) { return v; };
}
auto GlideFn(double a, double b, double dur) {
  return [a, b, dur](double t) { return Glide(a, b, t / dur); };
}

// Subtractive voice: two detuned saws plus a square through a resonant
// low-pass whose cutoff follows cutoff(t).
template <class F, class C, class A>
void AddSub(Mono& b, double t0, double dur, F hz, C cutoff, A amp, float gain, double q = 1.0,
            double squareMix = 0.3, double detune = 0.004, Wave second = Wave::Square) {
  Osc s1(Wave::Saw), s2(Wave::Saw, 0.37), s3(second, 0.11);
  s3.width = 0.2;
  Biquad lp;
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    if ((i & 15) == 0) lp.Set(Biquad::LowPass, cutoff(t), q);
    double f = hz(t);
    float x = 0.5f * (s1.Next(f * (1 + detune)) + s2.Next(f * (1 - detune))) +
              static_cast<float>(squareMix) * s3.Next(f);
    b[start + i] += gain * static_cast<float>(amp(t)) * lp.Process(x);
  }
}

// Band-pass noise sweeping from f0 to f1: the air of a swing or a throw.
void Whoosh(Mono& b, Rng& rng, double t0, double dur, double f0, double f1, float gain,
            double q = 1.8) {
  AddNoise(b, rng, t0, dur, Biquad::BandPass, GlideFn(f0, f1, dur), q, Swell(dur), gain);
}

// Low body hit: a sine falling from f0 to f1 with a soft click on top.
void Thud(Mono& b, double t0, double f0, double f1, double tau, float gain) {
  AddTone(b, t0, tau * 6, Wave::Sine, GlideFn(f0, f1, tau * 2.5), PercEnv(0.002, tau), gain);
  AddTone(b, t0, 0.02, Wave::Triangle, GlideFn(f0 * 4, f0 * 2, 0.02), PercEnv(0.0005, 0.004),
          gain * 0.3f);
  // Some body above the fundamental so small speakers still hear the hit.
  AddTone(b, t0, tau * 4, Wave::Triangle, GlideFn(f0 * 2, f1 * 2, tau * 2), PercEnv(0.002, tau * 0.4),
          gain * 0.25f);
}

// Short burst of band-passed noise: slaps, clicks, the crack of a hit.
void Slap(Mono& b, Rng& rng, double t0, double hz, double tau, float gain, double q = 0.9) {
  AddNoise(b, rng, t0, tau * 6, Biquad::BandPass, Const(hz), q, PercEnv(0.0005, tau), gain);
}

// Struck wood: two inharmonic modes and a tick of noise.
void Knock(Mono& b, Rng& rng, double t0, double hz, float gain, double decay = 1.0) {
  const double ratios[] = {1.0, 2.76, 5.4};
  const double gains[] = {1.0, 0.45, 0.2};
  const double taus[] = {0.055 * decay, 0.022 * decay, 0.01 * decay};
  AddBell(b, t0, hz, 0.35 * decay, gain, ratios, gains, taus, 3);
  Slap(b, rng, t0, hz * 3, 0.003, gain * 0.6f, 1.2);
}

// Metal: a clang with inharmonic partials.
void Clang(Mono& b, double t0, double hz, double tau, float gain) {
  const double ratios[] = {1.0, 2.41, 3.93, 5.21, 6.8};
  const double gains[] = {0.8, 0.6, 0.45, 0.3, 0.2};
  const double taus[] = {tau, tau * 0.8, tau * 0.6, tau * 0.45, tau * 0.3};
  AddBell(b, t0, hz, tau * 6, gain, ratios, gains, taus, 5);
}

// Glockenspiel-like chime.
void Chime(Mono& b, double t0, double hz, double tau, float gain) {
  const double ratios[] = {1.0, 2.0, 3.0, 4.16};
  const double gains[] = {1.0, 0.25, 0.12, 0.08};
  const double taus[] = {tau, tau * 0.5, tau * 0.3, tau * 0.15};
  AddBell(b, t0, hz, tau * 5, gain, ratios, gains, taus, 4);
}

// A wet splat: a dull burst of low-passed noise with blobs flying off.
void Splat(Mono& b, Rng& rng, double t0, double size, float gain) {
  AddNoise(b, rng, t0, 0.35 * size, Biquad::LowPass, GlideFn(3200, 350, 0.18 * size), 0.9,
           PercEnv(0.002, 0.05 * size), gain);
  for (int k = 0; k < 7; ++k) {
    double t = t0 + rng.Range(0.005, 0.16 * size);
    Slap(b, rng, t, rng.Range(700, 2200), rng.Range(0.004, 0.012), gain * 0.5f, 2.5);
  }
  Thud(b, t0, 140, 70, 0.05 * size, gain * 0.6f);
}

// One voiced syllable: an "h" of breath, then the vowel v with f0 gliding
// from f0a to f0b. scale sets the speaker (1 a child, 0.8 a woman, 0.6 a big man).
void Syllable(Mono& b, Rng& rng, double t0, double dur, double f0a, double f0b, char v,
              double scale, float gain, double aspiration = 0.03, char to = 0,
              double breath = 0.12) {
  Formants a = Vowel(v), z = Vowel(to ? to : v);
  if (aspiration > 0)
    AddNoise(b, rng, t0, aspiration * 2, Biquad::BandPass, Const(a.f2 * scale), 2.0,
             Swell(aspiration * 2), gain * 0.5f);
  double start = t0 + aspiration * 0.7;
  AddVoice(
      b, rng, start, dur, [=](double t) { return Glide(f0a, f0b, t / dur); },
      [=](double t) { return MixFormants(a, z, t / dur); },
      [=](double t) { return Adsr(t, dur - 0.05, 0.015, 0.05, 0.8, 0.05); }, gain, breath, scale);
}

// Folds a rendering of n + x samples into a loop of n samples whose end
// flows into its start (crossfading the overhang over the first x samples).
void MakeLoop(Mono& b, size_t n, size_t x) {
  b.resize(n + x, 0.0f);
  for (size_t i = 0; i < x; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(x);
    b[i] = b[i] * w + b[n + i] * (1 - w);
  }
  b.resize(n);
}

Mono Done(Mono b, float peak = kPeak) {
  Finish(b, peak);
  return b;
}

// Shared recipe of the two faint poofs: grannies lower, kids higher.
Mono Poof(Rng& rng, int take, double pitch) {
  Mono b;
  double hi = (take == 1 ? 3200 : 2600) * pitch;
  AddNoise(b, rng, 0.0, 0.6, Biquad::LowPass, GlideFn(hi, 250 * pitch, 0.35), 0.8,
           PercEnv(0.012, 0.11), 0.9f);
  Thud(b, 0.0, 160 * pitch, 80 * pitch, 0.07, 0.5f);
  // The little falling whistle of someone keeling over.
  double w0 = (take == 1 ? 1300 : 1150) * pitch;
  AddTone(b, 0.05, 0.4, Wave::Sine, GlideFn(w0, w0 * 0.4, 0.4), Swell(0.4), 0.18f);
  return Done(b);
}

// Brassy note: saws through a filter that opens with the envelope.
template <class F>
void Brass(Mono& b, double t0, double gate, F hz, float gain, double bright = 1.0,
           double release = 0.12) {
  double dur = gate + release;
  auto env = [=](double t) { return Adsr(t, gate, 0.025, 0.12, 0.75, release); };
  AddSub(
      b, t0, dur, hz, [=](double t) { return 350 + 3800 * bright * env(t); }, env, gain, 1.2,
      0.25, 0.003);
}

}  // namespace

// ---- Stingers ---------------------------------------------------------------

Mono VictoryStinger(int, Rng& rng) {
  Mono b;
  // G4 C5 E5 | G5 . E5 | big C major.
  const double notes[][3] = {{0.0, 67, 0.1}, {0.12, 72, 0.1}, {0.24, 76, 0.1},
                             {0.36, 79, 0.26}, {0.66, 76, 0.1}};
  for (auto& n : notes) Brass(b, n[0], n[2], Const(MidiHz(n[1])), 0.35f);
  const int chord[] = {60, 64, 67, 72, 79};
  for (int m : chord)
    Brass(b, 0.8, 0.75, [m](double t) { return MidiHz(m) * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t)); },
          0.28f, 1.1, 0.3);
  const int sparkle[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) Chime(b, 0.8 + 0.06 * k, MidiHz(sparkle[k]), 0.25, 0.12f);
  AddNoise(b, rng, 0.78, 1.1, Biquad::HighPass, Const(6000), 0.7, PercEnv(0.005, 0.35), 0.1f);
  Thud(b, 0.8, 110, 55, 0.12, 0.35f);
  ReverbMono(b, {0.55, 0.5, 0.35, 1.0});
  return Done(b);
}

Mono DefeatStinger(int, Rng&) {
  Mono b;
  // Wah, wah, wah, waaah: a muted trombone sliding down by semitones.
  const double starts[] = {0.0, 0.36, 0.72, 1.08};
  const int notes[] = {62, 61, 60, 59};
  for (int k = 0; k < 4; ++k) {
    bool last = k == 3;
    double gate = last ? 0.7 : 0.24, rel = last ? 0.15 : 0.07;  // short gaps: wah. wah. wah.
    double base = MidiHz(notes[k]);
    auto hz = [=](double t) {
      double slide = 1.0 + 0.03 * std::exp(-t / 0.03);  // lip into the note from above
      double vib = last ? 0.025 * Clamp01((t - 0.15) / 0.3) * std::sin(kTwoPi * 5.5 * t) : 0.0;
      double sag = last ? Glide(1.0, 0.94, (t - 0.4) / 0.4) : 1.0;
      return base * slide * (1 + vib) * sag;
    };
    auto env = [=](double t) { return Adsr(t, gate, 0.04, 0.1, 0.8, rel); };
    // The mute opens and closes: wah.
    auto cutoff = [=](double t) {
      double wah = last ? 0.5 + 0.5 * std::sin(kTwoPi * 2.75 * t - kPi / 2) : Swell(gate + 0.1)(t);
      return 300 + 1500 * wah * env(t);
    };
    AddSub(b, starts[k], gate + rel, hz, cutoff, env, 0.5f, 2.5, 0.2, 0.002);
  }
  return Done(b);
}

// ---- Interface ----------------------------------------------------------------

Mono ButtonHover(int, Rng&) {
  Mono b;
  AddTone(b, 0.0, 0.06, Wave::Sine, Const(2100), PercEnv(0.001, 0.012), 0.8f);
  AddTone(b, 0.0, 0.03, Wave::Sine, Const(4200), PercEnv(0.001, 0.005), 0.2f);
  return Done(b, 0.35f);
}

Mono ButtonClick(int, Rng& rng) {
  Mono b;
  Slap(b, rng, 0.0, 3200, 0.004, 0.9f, 1.5);
  AddTone(b, 0.0, 0.08, Wave::Sine, GlideFn(1500, 700, 0.03), PercEnv(0.0008, 0.014), 0.8f);
  Knock(b, rng, 0.004, 1100, 0.3f, 0.5);
  return Done(b, 0.7f);
}

Mono ButtonInvalid(int, Rng&) {
  Mono b;
  for (int k = 0; k < 2; ++k) {
    double t0 = k * 0.15;
    auto env = [](double t) { return Adsr(t, 0.11, 0.004, 0.03, 0.85, 0.02); };
    AddSub(b, t0, 0.14, Const(138.0), Const(1600), env, 0.5f, 0.9, 0.6, 0.02);
  }
  return Done(b, 0.65f);
}

Mono GrandmaButtonSpawn(int, Rng& rng) {
  Mono b;
  // Pop of a cork, then a cheerful two-note chime.
  AddTone(b, 0.0, 0.12, Wave::Sine, GlideFn(260, 1100, 0.06), PercEnv(0.002, 0.035), 0.8f);
  Slap(b, rng, 0.0, 1800, 0.004, 0.4f, 1.0);
  Chime(b, 0.05, MidiHz(88), 0.12, 0.35f);
  Chime(b, 0.12, MidiHz(93), 0.2, 0.4f);
  return Done(b);
}

Mono LevelButtonUp(int, Rng&) {
  Mono b;
  const int notes[] = {84, 88, 91, 96, 100};
  for (int k = 0; k < 5; ++k) Chime(b, 0.065 * k, MidiHz(notes[k]), k == 4 ? 0.5 : 0.3, 0.4f);
  ReverbMono(b, {0.5, 0.4, 0.3, 1.0});
  return Done(b);
}

Mono TowerNodeKnock(int take, Rng& rng) {
  Mono b;
  // Select knocks up, deselect knocks down.
  double a = take == 1 ? 760 : 1000, z = take == 1 ? 1000 : 720;
  Knock(b, rng, 0.0, a, 0.8f);
  Knock(b, rng, 0.085, z, 0.7f);
  return Done(b, 0.8f);
}

// ---- Environment ------------------------------------------------------------

Mono TowerConstruct(int, Rng& rng) {
  Mono b;
  for (int k = 0; k < 4; ++k) {
    double t0 = 0.27 * k + rng.Range(-0.015, 0.015);
    float g = static_cast<float>(rng.Range(0.75, 1.0));
    Knock(b, rng, t0, rng.Range(260, 320), g);
    Clang(b, t0, rng.Range(2100, 2500), 0.06, 0.15f * g);
    Slap(b, rng, t0, 900, 0.01, 0.5f * g, 0.8);
    Thud(b, t0, 120, 80, 0.04, 0.35f * g);
  }
  return Done(b);
}

Mono TowerFire(int, Rng& rng) {
  // Two seconds of crackling fire that loops without a seam.
  const size_t n = Samples(2.0), x = Samples(0.25);
  Mono b(n + x, 0.0f);
  const double total = static_cast<double>(n + x) / kRate;
  AddNoise(b, rng, 0.0, total, Biquad::LowPass, Const(500), 0.7,
           [](double t) { return 0.6 + 0.25 * std::sin(kTwoPi * 1.5 * t) + 0.15 * std::sin(kTwoPi * 3.7 * t); },
           0.5f);
  AddNoise(b, rng, 0.0, total, Biquad::BandPass, Const(1800), 0.8, Const(1.0), 0.06f);
  for (int k = 0; k < 70; ++k) {
    double t = rng.Range(0.0, total - 0.03);
    Slap(b, rng, t, rng.Range(1500, 6000), rng.Range(0.0008, 0.004), static_cast<float>(rng.Range(0.2, 1.0)), 1.2);
  }
  MakeLoop(b, n, x);
  FinishLoop(b, 0.8f);
  return b;
}

Mono TowerDestroy(int, Rng& rng) {
  Mono b;
  AddNoise(b, rng, 0.0, 1.4, Biquad::LowPass, GlideFn(7000, 400, 1.0), 0.7, PercEnv(0.004, 0.3), 0.9f);
  Thud(b, 0.0, 95, 38, 0.3, 0.9f);
  Clang(b, 0.01, 420, 0.2, 0.12f);
  // Debris clattering down, thinning out.
  for (int k = 0; k < 26; ++k) {
    double t = 0.08 + 1.1 * std::pow(rng.Uni(), 1.6);
    float g = static_cast<float>(0.35 * std::exp(-(t - 0.08) / 0.5) * rng.Range(0.4, 1.0));
    Knock(b, rng, t, rng.Range(500, 2400), g, 0.5);
  }
  return Done(b);
}

Mono KidsLaugh(int take, Rng& rng) {
  Mono b;
  struct Laugh { double f0, period; int count; char vowel; double start; float gain; };
  // Each take is one or two kids laughing at the grannies' expense.
  Laugh kids[2] = {};
  int nkids = 1;
  switch (take) {
    case 1: kids[0] = {420, 0.15, 6, 'a', 0.0, 1.0f}; break;
    case 2: kids[0] = {520, 0.12, 7, 'i', 0.0, 1.0f}; break;  // giggle: hee hee
    case 3: kids[0] = {380, 0.17, 5, 'x', 0.0, 1.0f};
            kids[1] = {470, 0.13, 6, 'a', 0.22, 0.7f}; nkids = 2; break;
    case 4: kids[0] = {450, 0.14, 6, 'e', 0.0, 1.0f}; break;
    default: kids[0] = {400, 0.15, 5, 'a', 0.0, 1.0f};
             kids[1] = {560, 0.11, 7, 'i', 0.1, 0.6f}; nkids = 2; break;
  }
  for (int k = 0; k < nkids; ++k) {
    const Laugh& l = kids[k];
    for (int s = 0; s < l.count; ++s) {
      double t = l.start + s * l.period * rng.Range(0.95, 1.05);
      double f = l.f0 * (1.12 - 0.35 * s / l.count) * rng.Range(0.97, 1.03);
      float g = l.gain * static_cast<float>(1.0 - 0.45 * s / l.count);
      Syllable(b, rng, t, l.period * 0.72, f * 1.08, f * 0.92, l.vowel, 1.0, g, 0.035);
    }
  }
  return Done(b);
}

Mono BaseRumble(int take, Rng& rng) {
  Mono b;
  double f = take == 1 ? 72 : (take == 2 ? 62 : 82);
  Thud(b, 0.0, f, f * 0.55, 0.28, 1.0f);
  AddTone(b, 0.0, 0.8, Wave::Triangle, GlideFn(f * 2, f, 0.3), PercEnv(0.003, 0.12), 0.35f);
  AddNoise(b, rng, 0.0, 1.0, Biquad::LowPass, Const(320), 0.8, PercEnv(0.006, 0.3), 0.9f);
  if (take != 1) Thud(b, take == 2 ? 0.16 : 0.11, f * 0.9, f * 0.5, 0.2, 0.6f);
  return Done(b);
}

Mono KidsCheer(int take, Rng& rng) {
  Mono b;
  int voices = 8 + 2 * take;
  for (int v = 0; v < voices; ++v) {
    double t0 = rng.Range(0.0, 0.18), dur = rng.Range(0.55, 0.95);
    double f0 = rng.Range(320, 540);
    // "Yaaay": from ee into a bright open vowel, pitch leaping up then falling.
    Formants a = Vowel('i'), m = Vowel(take == 2 ? 'a' : 'x');
    AddVoice(
        b, rng, t0, dur,
        [=](double t) { double u = t / dur; return f0 * (0.9 + 0.35 * std::sin(kPi * std::min(1.0, u * 1.4)) - 0.1 * u); },
        [=](double t) { return MixFormants(a, m, t / 0.12); },
        [=](double t) { return Adsr(t, dur - 0.12, 0.04, 0.2, 0.7, 0.12); },
        static_cast<float>(rng.Range(0.5, 1.0)), 0.18, rng.Range(0.93, 1.08));
  }
  // A few "woo!"s on top, and clapping.
  for (int v = 0; v < 3; ++v) {
    double t0 = rng.Range(0.6, 0.9), dur = rng.Range(0.4, 0.6), f0 = rng.Range(450, 600);
    AddVoice(
        b, rng, t0, dur, [=](double t) { return f0 * Glide(0.85, 1.25, t / (dur * 0.6)); },
        [](double) { return Vowel('u'); },
        [=](double t) { return Adsr(t, dur - 0.1, 0.03, 0.1, 0.8, 0.1); }, 0.6f, 0.15);
  }
  for (int k = 0; k < 24; ++k)
    Slap(b, rng, rng.Range(0.25, 1.5), rng.Range(1100, 2200), 0.008, static_cast<float>(rng.Range(0.1, 0.3)), 1.4);
  ReverbMono(b, {0.5, 0.5, 0.3, 1.0});
  return Done(b);
}

// ---- Status effects --------------------------------------------------------------

Mono AttackSlow(int, Rng& rng) {
  Mono b;
  // A gooey blob lands, then everything droops: a falling, wobbling tone.
  Splat(b, rng, 0.0, 0.7, 0.6f);
  auto hz = [](double t) { return Glide(520, 110, t / 0.75) * (1 + 0.06 * std::sin(kTwoPi * (7.0 * t - 2.5 * t * t))); };
  auto env = [](double t) { return Adsr(t, 0.65, 0.04, 0.1, 0.8, 0.15); };
  AddSub(b, 0.03, 0.8, hz, GlideFn(2200, 350, 0.8), env, 0.45f, 3.0, 0.1, 0.01);
  return Done(b);
}

Mono AttackPoison(int, Rng& rng) {
  Mono b;
  AddNoise(b, rng, 0.0, 0.9, Biquad::LowPass, Const(350), 0.8, Swell(0.9), 0.25f);
  for (int k = 0; k < 16; ++k) {
    double t = rng.Range(0.0, 0.75), f = rng.Range(280, 900), d = rng.Range(0.03, 0.07);
    AddTone(b, t, d, Wave::Sine, GlideFn(f, f * 2.2, d), Swell(d), static_cast<float>(rng.Range(0.3, 0.7)));
  }
  return Done(b);
}

// ---- Grannies -----------------------------------------------------------------------

Mono GrandmaPoof(int take, Rng& rng) { return Poof(rng, take, 1.0); }

Mono CookieAttack(int take, Rng& rng) {
  Mono b;
  double d = take == 1 ? 0.22 : 0.26;
  Whoosh(b, rng, 0.0, d, take == 1 ? 700 : 600, take == 1 ? 2600 : 2200, 1.0f, 2.0);
  Slap(b, rng, 0.0, 2500, 0.003, 0.2f);
  return Done(b, 0.75f);
}

Mono CookieHit(int take, Rng& rng) {
  Mono b;
  // Crunch: a cluster of dry cracks, then crumbs.
  int cracks = take == 1 ? 9 : 12;
  for (int k = 0; k < cracks; ++k)
    Slap(b, rng, rng.Range(0.0, 0.07), rng.Range(1800, 5200), rng.Range(0.002, 0.006),
         static_cast<float>(rng.Range(0.4, 1.0)), 1.5);
  Thud(b, 0.0, 190, 95, 0.05, 0.6f);
  for (int k = 0; k < 6; ++k)
    Knock(b, rng, rng.Range(0.08, 0.25), rng.Range(2500, 4500), 0.08f, 0.3);
  return Done(b);
}

Mono GangstaHit(int take, Rng& rng) {
  Mono b;
  Thud(b, 0.0, take == 1 ? 120 : 105, 50, 0.09, 1.0f);
  Slap(b, rng, 0.0, take == 1 ? 1800 : 1500, 0.022, 0.9f, 0.8);
  Slap(b, rng, 0.002, 5000, 0.006, 0.3f, 1.0);
  return Done(b);
}

Mono NinjaAttack(int take, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.16, 1800, 7500, 1.0f, 3.0);
  if (take == 2) Whoosh(b, rng, 0.14, 0.14, 2200, 8000, 0.8f, 3.0);
  return Done(b, 0.8f);
}

Mono NinjaHit(int take, Rng& rng) {
  Mono b;
  Slap(b, rng, 0.0, 3500, 0.01, 0.8f, 1.0);
  Clang(b, 0.0, take == 1 ? 1750 : 1950, 0.18, 0.45f);
  Thud(b, 0.0, 150, 80, 0.04, 0.4f);
  return Done(b);
}

Mono CatAttack(int take, Rng& rng) {
  Mono b;
  // Meow: m-ee-aa-oo with the pitch arching over it.
  double dur = take == 1 ? 0.62 : 0.48;
  double lo = take == 1 ? 560 : 470, hi = take == 1 ? 780 : 650;
  auto f0 = [=](double t) {
    double u = t / dur;
    return (u < 0.35 ? Glide(lo, hi, u / 0.35) : Glide(hi, lo * 0.8, (u - 0.35) / 0.65)) *
           (1 + 0.01 * std::sin(kTwoPi * 6 * t));
  };
  Formants m = {300, 1200, 3000}, i = Vowel('i'), a = Vowel('x'), o = Vowel('u');
  auto fm = [=](double t) {
    double u = t / dur;
    if (u < 0.12) return MixFormants(m, i, u / 0.12);
    if (u < 0.45) return MixFormants(i, a, (u - 0.12) / 0.33);
    return MixFormants(a, o, (u - 0.45) / 0.55);
  };
  auto env = [=](double t) { return Adsr(t, dur - 0.12, 0.06, 0.1, 0.85, 0.12); };
  AddVoice(b, rng, 0.0, dur, f0, fm, env, 1.0f, 0.08, 1.2);
  return Done(b);
}

Mono CatHit(int take, Rng& rng) {
  Mono b;
  // Three quick claw scratches and a hiss.
  int strokes = take == 1 ? 3 : 2;
  for (int k = 0; k < strokes; ++k)
    AddNoise(b, rng, 0.07 * k, 0.06, Biquad::BandPass, GlideFn(2000, 5500, 0.06), 2.0, Swell(0.06), 0.9f);
  AddNoise(b, rng, 0.05, 0.45, Biquad::HighPass, Const(3500), 0.7, Swell(0.45), 0.35f);
  return Done(b, 0.8f);
}

Mono KungfuAttack(int take, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.18, 900, 4000, 0.6f, 2.0);
  // "Hi-YAH!" from a spry old lady.
  if (take == 1) {
    Syllable(b, rng, 0.0, 0.09, 320, 350, 'a', 0.82, 0.5f, 0.03, 'i');
    Syllable(b, rng, 0.12, 0.26, 390, 280, 'i', 0.82, 0.9f, 0.02, 'a');
  } else {
    Syllable(b, rng, 0.02, 0.24, 360, 260, 'a', 0.82, 0.9f, 0.04);
  }
  return Done(b);
}

Mono KungfuHit(int take, Rng& rng) {
  Mono b;
  Thud(b, 0.0, take == 1 ? 140 : 125, 60, 0.07, 0.9f);
  Slap(b, rng, 0.0, take == 1 ? 2600 : 2200, 0.015, 0.8f, 0.9);
  Slap(b, rng, 0.0, 650, 0.03, 0.4f, 0.8);
  return Done(b);
}

Mono SassyAttack(int take, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.25, 500, 1800, 0.5f, 1.5);
  // "Mm-HMM!" (take 1) or "uh-UH!" (take 2): not today, child.
  char v = take == 1 ? 'u' : '@';
  double scale = take == 1 ? 0.7 : 0.82;
  Syllable(b, rng, 0.05, 0.16, 250, 225, v, scale, 0.7f, 0.0);
  Syllable(b, rng, 0.25, 0.3, 330, 250, v, scale, 0.9f, take == 1 ? 0.03 : 0.0);
  return Done(b, 0.7f);
}

Mono SassyHit(int take, Rng& rng) {
  Mono b;
  // Handbag: a leathery slap, a dull body and the buckle's clink.
  AddNoise(b, rng, 0.0, 0.2, Biquad::LowPass, Const(take == 1 ? 1600 : 1300), 0.8, PercEnv(0.001, 0.03), 0.9f);
  Thud(b, 0.0, 110, 70, 0.06, 0.6f);
  Chime(b, 0.01, take == 1 ? 3300 : 2900, 0.05, 0.12f);
  return Done(b);
}

// ---- Kids ------------------------------------------------------------------------------

Mono KidPoof(int take, Rng& rng) { return Poof(rng, take, 1.45); }

Mono ClownAttack(int take, Rng& rng) {
  Mono b;
  // Bicycle horn: squeeze the bulb, honk.
  int honks = take == 1 ? 1 : 2;
  for (int k = 0; k < honks; ++k) {
    double t0 = k * 0.2, f = take == 1 ? 400 : 440;
    AddNoise(b, rng, t0, 0.03, Biquad::BandPass, Const(1200), 1.0, Swell(0.03), 0.15f);
    auto env = [](double t) { return Adsr(t, 0.14, 0.012, 0.05, 0.8, 0.05); };
    AddSub(b, t0 + 0.01, 0.2, [=](double t) { return f * Glide(0.94, 1.0, t / 0.04); }, Const(2400), env,
           0.6f, 3.5, 0.7, 0.012, Wave::Pulse);
  }
  return Done(b);
}

Mono ClownHit(int, Rng& rng) {
  Mono b;
  auto env = [](double t) { return Adsr(t, 0.2, 0.01, 0.05, 0.8, 0.06); };
  AddSub(b, 0.0, 0.26, GlideFn(360, 250, 0.26), Const(2000), env, 0.6f, 3.5, 0.7, 0.015, Wave::Pulse);
  // Squeaky toy.
  AddTone(b, 0.02, 0.12, Wave::Sine, [](double t) { return 1900 + 500 * std::sin(kTwoPi * 9 * t); }, Swell(0.12), 0.25f);
  Slap(b, rng, 0.0, 1500, 0.01, 0.3f);
  return Done(b);
}

Mono NerdAttack(int take, Rng&) {
  Mono b;
  int shots = take == 1 ? 1 : 2;
  for (int k = 0; k < shots; ++k) {
    double t0 = k * 0.13, d = 0.17;
    AddTone(b, t0, d, Wave::Square, GlideFn(take == 1 ? 1900 : 2200, 280, d), PercEnv(0.002, 0.07), 0.45f);
    AddTone(b, t0, d, Wave::Sine, GlideFn(3800, 560, d), PercEnv(0.002, 0.05), 0.2f);
  }
  return Done(b, 0.75f);
}

Mono NerdHit(int take, Rng& rng) {
  Mono b;
  // Electric zap: a buzzing arc with crackles.
  double d = take == 1 ? 0.28 : 0.2;
  AddSub(b, 0.0, d, [](double t) { return 95 + 30 * std::sin(kTwoPi * 31 * t); }, Const(3500),
         PercEnv(0.002, d / 3), 0.5f, 1.0, 0.8, 0.03);
  for (int k = 0; k < 14; ++k)
    Slap(b, rng, rng.Range(0.0, d * 0.8), rng.Range(3000, 8000), 0.0015, static_cast<float>(rng.Range(0.3, 0.8)), 1.0);
  return Done(b);
}

Mono BullyAttack(int take, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.24, 380, 1300, 0.8f, 1.6);
  // "Hnh!" - a grunt with the swing.
  Syllable(b, rng, 0.05, 0.13, take == 1 ? 290 : 260, 220, '@', 1.0, 0.6f, 0.015);
  return Done(b);
}

Mono BullyHit(int take, Rng& rng) {
  Mono b;
  Thud(b, 0.0, take == 1 ? 105 : 95, 45, 0.1, 1.0f);
  Slap(b, rng, 0.0, 1400, 0.02, 0.7f, 0.8);
  Slap(b, rng, 0.0, 4000, 0.005, 0.25f);
  return Done(b);
}

Mono BigBobSpawn(int, Rng& rng) {
  Mono b;
  // Two earth-shaking stomps, then a deep "HO HO HO".
  Thud(b, 0.0, 60, 30, 0.35, 1.0f);
  Thud(b, 0.38, 58, 29, 0.35, 1.0f);
  AddNoise(b, rng, 0.0, 1.2, Biquad::LowPass, Const(160), 0.8, PercEnv(0.005, 0.35), 0.7f);
  for (int k = 0; k < 3; ++k)
    Syllable(b, rng, 0.7 + 0.32 * k, 0.26, 105 - 6 * k, 88 - 6 * k, 'o', 0.62, 0.9f, 0.05, 'u', 0.2);
  return Done(b);
}

Mono BigBobAttack(int, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.35, 180, 800, 0.8f, 1.4);
  Syllable(b, rng, 0.05, 0.25, 95, 75, 'a', 0.62, 0.8f, 0.04, '@', 0.2);
  Thud(b, 0.3, 70, 35, 0.15, 0.7f);
  return Done(b);
}

Mono BigBobHit(int, Rng& rng) {
  Mono b;
  Thud(b, 0.0, 65, 28, 0.28, 1.0f);
  AddNoise(b, rng, 0.0, 0.6, Biquad::LowPass, GlideFn(2500, 200, 0.3), 0.8, PercEnv(0.002, 0.12), 0.6f);
  Syllable(b, rng, 0.06, 0.3, 110, 70, 'u', 0.62, 0.6f, 0.03, 0, 0.25);
  return Done(b);
}

// ---- Granny towers ------------------------------------------------------------------------

Mono OvenTowerAttack(int, Rng& rng) {
  Mono b;
  // Fwoomph: flame rushing out of the oven door.
  AddNoise(b, rng, 0.0, 0.8, Biquad::LowPass, GlideFn(350, 4000, 0.25), 0.9,
           [](double t) { return Adsr(t, 0.3, 0.08, 0.2, 0.6, 0.45); }, 1.0f);
  for (int k = 0; k < 12; ++k)
    Slap(b, rng, rng.Range(0.05, 0.6), rng.Range(2000, 6000), 0.002, static_cast<float>(rng.Range(0.15, 0.4)), 1.2);
  return Done(b);
}

Mono OvenTowerHit(int, Rng& rng) {
  Mono b;
  // Sizzle: hot tray meets kid.
  Slap(b, rng, 0.0, 900, 0.015, 0.5f);
  AddNoise(b, rng, 0.0, 0.8, Biquad::HighPass, Const(4200), 0.7,
           [](double t) { return Perc(t, 0.01, 0.22) * (0.6 + 0.4 * std::fabs(std::sin(kTwoPi * 23 * t))); }, 0.7f);
  for (int k = 0; k < 8; ++k)
    Slap(b, rng, rng.Range(0.02, 0.45), rng.Range(3000, 7000), 0.0015, static_cast<float>(rng.Range(0.1, 0.3)), 1.2);
  return Done(b);
}

Mono DenturesTowerAttack(int, Rng& rng) {
  Mono b;
  // Chattering false teeth.
  for (int k = 0; k < 7; ++k) {
    double t = k / 14.0 + rng.Range(-0.004, 0.004);
    const double ratios[] = {1.0, 1.83, 3.1};
    const double gains[] = {1.0, 0.6, 0.3};
    const double taus[] = {0.012, 0.008, 0.005};
    AddBell(b, t, rng.Range(2000, 2400), 0.06, 0.7f, ratios, gains, taus, 3);
    Slap(b, rng, t, 5000, 0.002, 0.4f, 1.0);
  }
  return Done(b, 0.8f);
}

Mono DenturesTowerHit(int, Rng& rng) {
  Mono b;
  // CHOMP: a hard bite and a crunch.
  Knock(b, rng, 0.0, 1500, 0.9f, 0.6);
  Knock(b, rng, 0.01, 1900, 0.6f, 0.5);
  for (int k = 0; k < 8; ++k)
    Slap(b, rng, rng.Range(0.01, 0.09), rng.Range(2000, 5000), 0.003, static_cast<float>(rng.Range(0.3, 0.7)), 1.5);
  Thud(b, 0.0, 170, 90, 0.05, 0.5f);
  return Done(b);
}

Mono VeggiesTowerAttack(int, Rng& rng) {
  Mono b;
  // A cabbage tumbling through the air.
  AddNoise(b, rng, 0.0, 0.32, Biquad::BandPass, GlideFn(500, 1700, 0.32), 1.6,
           [](double t) { return Swell(0.32)(t) * (0.55 + 0.45 * std::sin(kTwoPi * 13 * t)); }, 1.0f);
  Slap(b, rng, 0.0, 1200, 0.006, 0.3f);
  return Done(b, 0.75f);
}

Mono VeggiesTowerHit(int, Rng& rng) {
  Mono b;
  Splat(b, rng, 0.0, 1.0, 0.9f);
  Knock(b, rng, 0.0, 420, 0.35f, 0.6);  // the crisp thock of a carrot
  return Done(b);
}

Mono PuppiesTowerAttack(int, Rng& rng) {
  Mono b;
  // Yap! Yap!
  for (int k = 0; k < 2; ++k) {
    double t0 = k * 0.2, f = k ? 620 : 680;
    Slap(b, rng, t0, 1500, 0.01, 0.35f, 1.0);
    Syllable(b, rng, t0, 0.1, f, f * 0.75, 'a', 1.35, 1.0f, 0.01, 'o', 0.3);
  }
  return Done(b);
}

Mono PuppiesTowerHit(int, Rng& rng) {
  Mono b;
  // A snap of little jaws and an excited yip.
  Knock(b, rng, 0.0, 1700, 0.6f, 0.5);
  Syllable(b, rng, 0.05, 0.09, 950, 760, 'i', 1.4, 0.8f, 0.0, 'a', 0.25);
  return Done(b);
}

Mono CakeTowerAttack(int, Rng& rng) {
  Mono b;
  // Boing: the spring launcher lets go.
  AddTone(b, 0.0, 0.55, Wave::Triangle,
          [](double t) { return 260 * (1 + 0.35 * std::sin(kTwoPi * 15 * t) * std::exp(-t / 0.18)) * Glide(1.0, 1.5, t / 0.55); },
          PercEnv(0.004, 0.16), 0.8f);
  Thud(b, 0.0, 160, 90, 0.04, 0.4f);
  Whoosh(b, rng, 0.05, 0.2, 800, 2200, 0.25f);
  return Done(b);
}

Mono CakeTowerHit(int, Rng& rng) {
  Mono b;
  // Creamy splat.
  AddNoise(b, rng, 0.0, 0.35, Biquad::LowPass, GlideFn(1400, 250, 0.2), 0.9, PercEnv(0.003, 0.06), 0.9f);
  AddTone(b, 0.0, 0.2, Wave::Sine, GlideFn(320, 120, 0.12), PercEnv(0.002, 0.05), 0.5f);
  for (int k = 0; k < 4; ++k)
    Slap(b, rng, rng.Range(0.01, 0.12), rng.Range(600, 1300), 0.008, 0.3f, 2.5);
  return Done(b);
}

// ---- Kid towers -------------------------------------------------------------------------------

Mono SlingshotTowerAttack(int, Rng& rng) {
  Mono b;
  // Rubber band twang and the stone leaving.
  auto env = PercEnv(0.002, 0.09);
  AddSub(b, 0.0, 0.4, [](double t) { return 190 * Glide(1.25, 0.85, t / 0.25) * (1 + 0.02 * std::sin(kTwoPi * 30 * t)); },
         Const(2000), env, 0.6f, 2.0, 0.2, 0.006);
  Whoosh(b, rng, 0.01, 0.12, 2500, 6000, 0.4f, 2.5);
  return Done(b, 0.8f);
}

Mono SlingshotTowerHit(int, Rng& rng) {
  Mono b;
  // Pebble: a tock and a little bounce.
  Knock(b, rng, 0.0, 1400, 0.9f, 0.6);
  Knock(b, rng, 0.09, 1550, 0.35f, 0.4);
  return Done(b, 0.75f);
}

Mono PillowTowerAttack(int, Rng& rng) {
  Mono b;
  Whoosh(b, rng, 0.0, 0.35, 250, 900, 1.0f, 0.9);
  return Done(b, 0.65f);
}

Mono PillowTowerHit(int, Rng& rng) {
  Mono b;
  // Fwump, and feathers.
  AddNoise(b, rng, 0.0, 0.3, Biquad::LowPass, Const(600), 0.8, PercEnv(0.004, 0.07), 1.0f);
  Thud(b, 0.0, 90, 60, 0.06, 0.4f);
  AddNoise(b, rng, 0.02, 0.45, Biquad::HighPass, Const(5000), 0.7, Swell(0.45), 0.05f);
  return Done(b, 0.75f);
}

Mono WhoopeeTowerAttack(int, Rng& rng) {
  Mono b;
  // Pbbbbbt: a rubbery flutter that rises to a squeak at the end.
  const double dur = 0.85;
  auto hz = [&rng](double t) {
    double base = t < 0.65 ? 85 + 20 * std::sin(kTwoPi * 2.2 * t) : Glide(95, 210, (t - 0.65) / 0.2);
    return base * (1 + 0.04 * rng.Bip());
  };
  auto env = [=](double t) {
    return Adsr(t, dur - 0.05, 0.01, 0.1, 0.8, 0.05) * (0.7 + 0.3 * std::sin(kTwoPi * 27 * t));
  };
  AddSub(b, 0.0, dur, hz, [](double t) { return t < 0.65 ? 900.0 : 1600.0; }, env, 0.8f, 4.0, 0.8, 0.02, Wave::Pulse);
  return Done(b);
}

Mono WhoopeeTowerHit(int, Rng& rng) {
  Mono b;
  constexpr double dur = 0.3;
  auto hz = [&rng](double t) { return Glide(140, 300, t / dur) * (1 + 0.05 * rng.Bip()); };
  auto env = [=](double t) { return Adsr(t, dur - 0.04, 0.008, 0.05, 0.8, 0.04); };
  AddSub(b, 0.0, dur, hz, Const(1500), env, 0.8f, 4.0, 0.8, 0.02, Wave::Pulse);
  return Done(b);
}

Mono MudTowerAttack(int, Rng& rng) {
  Mono b;
  // Gloop: a fat bubble and the wet scoop leaving the bucket.
  AddTone(b, 0.0, 0.12, Wave::Sine, GlideFn(140, 380, 0.09), Swell(0.12), 0.9f);
  AddNoise(b, rng, 0.02, 0.3, Biquad::LowPass, GlideFn(600, 1800, 0.3), 1.2, Swell(0.3), 0.5f);
  return Done(b);
}

Mono MudTowerHit(int, Rng& rng) {
  Mono b;
  Splat(b, rng, 0.0, 1.3, 1.0f);
  return Done(b);
}

Mono CarTowerAttack(int, Rng& rng) {
  Mono b;
  // Wind-up toy car: a small motor revving off.
  const double dur = 0.8;
  auto env = [=](double t) { return Adsr(t, dur - 0.15, 0.03, 0.1, 0.9, 0.15) * (0.75 + 0.25 * std::sin(kTwoPi * 34 * t)); };
  AddSub(b, 0.0, dur, GlideFn(110, 330, 0.6), Const(2400), env, 0.55f, 1.5, 0.5, 0.01);
  AddNoise(b, rng, 0.0, dur, Biquad::BandPass, GlideFn(2000, 4500, 0.6), 3.0, Swell(dur), 0.25f);
  return Done(b, 0.8f);
}

Mono CarTowerHit(int, Rng& rng) {
  Mono b;
  // Plastic crash: a bump and toy parts clattering.
  Thud(b, 0.0, 150, 80, 0.05, 0.6f);
  for (int k = 0; k < 7; ++k)
    Knock(b, rng, rng.Range(0.0, 0.25), rng.Range(1200, 3200), static_cast<float>(rng.Range(0.25, 0.6)), 0.35);
  Chime(b, 0.04, 2600, 0.08, 0.15f);
  return Done(b);
}

}  // namespace sfx
