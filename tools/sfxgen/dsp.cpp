/*
 * Implements the sample-level generators, filters, envelopes, reverb and finishing passes declared
 * in the header, all at kRate samples per second. Osc and Biquad keep their own running state, so
 * one instance serves one voice across successive calls. The Add* routines each grow the target
 * buffer to cover their span and then sum into it, so overlapping sounds simply mix. Reverb runs
 * the mono sum of its input through two comb/allpass tanks. A finished effect passes through
 * Finish, or FinishLoop for a loop, which both end by normalising the peak.
 */
#include "dsp.h"

#include <algorithm>

namespace sfx {

namespace {

// Returns the polyBLEP correction for a unit jump at phase 0/1: a quadratic over the one sample on
// each side of the wrap, and zero elsewhere.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  // At t = 0 this returns -1, so a saw at phase 0 gives 2*0 - 1 - (-1) = 0, the middle of its
  // jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Osc::Next(double hz) {
  // dt is the phase step per sample, e.g. 441 Hz gives 0.01, or 100 samples per cycle; clamping
  // keeps the step within one half-cycle and makes negative hz hold the phase still.
  double dt = hz / kRate;
  if (dt < 0) dt = 0;
  if (dt > 0.45) dt = 0.45;
  double v = 0;
  switch (wave) {
    case Wave::Sine:
      v = std::sin(kTwoPi * phase);
      break;
    case Wave::Triangle:
      v = 1.0 - 4.0 * std::fabs(phase - 0.5);
      break;
    case Wave::Saw:
      v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
      break;
    case Wave::Square:
    case Wave::Pulse: {
      // The rising edge sits at the wrap and the falling edge at phase w; shifting the phase by 1
      // - w moves that second edge onto the wrap so the same correction applies.
      double w = wave == Wave::Square ? 0.5 : width;
      v = phase < w ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      double p2 = phase + 1.0 - w;
      if (p2 >= 1.0) p2 -= 1.0;
      v -= PolyBlep(p2, dt);
      break;
    }
  }
  phase += dt;
  if (phase >= 1.0) phase -= 1.0;
  return static_cast<float>(v);
}

void Biquad::Set(Type type, double hz, double q, double gainDb) {
  // Clamps the centre to 10 Hz..0.45 * kRate (19845 Hz) so w0 stays below Nyquist and the
  // coefficients stay finite.
  hz = std::min(std::max(hz, 10.0), 0.45 * kRate);
  double w0 = kTwoPi * hz / kRate;
  double cw = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
  double a0 = 1 + alpha, nb0 = 0, nb1 = 0, nb2 = 0, na1 = -2 * cw, na2 = 1 - alpha;
  switch (type) {
    case LowPass:
      nb0 = (1 - cw) / 2; nb1 = 1 - cw; nb2 = nb0;
      break;
    case HighPass:
      nb0 = (1 + cw) / 2; nb1 = -(1 + cw); nb2 = nb0;
      break;
    case BandPass:
      nb0 = alpha; nb1 = 0; nb2 = -alpha;
      break;
    case Peak: {
      // A is the linear amplitude for half of gainDb; gainDb 0 gives A = 1, which makes Peak flat.
      double A = std::pow(10.0, gainDb / 40.0);
      nb0 = 1 + alpha * A; nb1 = -2 * cw; nb2 = 1 - alpha * A;
      a0 = 1 + alpha / A; na2 = 1 - alpha / A;
      break;
    }
  }
  // Dividing every coefficient by a0 lets Process run with an implicit a0 of 1.
  b0 = nb0 / a0; b1 = nb1 / a0; b2 = nb2 / a0; a1 = na1 / a0; a2 = na2 / a0;
}

double Adsr(double t, double gate, double a, double d, double s, double r) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < a) return u / a;
    if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
    return s;
  };
  // Release starts from the level reached at the gate and falls quadratically to zero over r; e.g.
  // with a 0.1, d 0.2, s 0.6, gate 0.5 and r 0.2, t = 0.6 gives k = 0.5 and 0.6 * 0.25 = 0.15.
  if (t <= gate) return held(t);
  double level = held(gate);
  double k = 1.0 - (t - gate) / r;
  return k > 0 ? level * k * k : 0.0;
}

Formants Vowel(char v) {
  switch (v) {
    case 'a': return {1030, 1370, 3170};
    case 'e': return {690, 2610, 3570};
    case 'i': return {370, 3200, 3730};
    case 'o': return {680, 1060, 3180};
    case 'u': return {430, 1170, 3260};
    case 'x': return {1010, 2320, 3320};  // as in "cat"
    default:  return {850, 1590, 3360};   // neutral, as in "cup"
  }
}

Formants MixFormants(const Formants& a, const Formants& b, double u) {
  u = Clamp01(u);
  return {Lerp(a.f1, b.f1, u), Lerp(a.f2, b.f2, u), Lerp(a.f3, b.f3, u)};
}

void AddBell(Mono& b, double t0, double hz, double dur, float gain, const double* ratios,
             const double* gains, const double* taus, int count) {
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  for (int p = 0; p < count; ++p) {
    double f = hz * ratios[p];
    // Partials above 0.45 * kRate are skipped rather than aliased.
    if (f > 0.45 * kRate) continue;
    // s2 starts at -sin(w), so the first output is sin(w) and sample i is sin((i + 1) w).
    double w = kTwoPi * f / kRate;
    // Recursive sine: cheap and exact enough for a few seconds.
    double s1 = 0, s2 = -std::sin(w), c = 2 * std::cos(w);
    // Per-sample decay exp(-1/(tau*kRate)) lowers env by a factor of e every tau seconds.
    double decay = std::exp(-1.0 / (taus[p] * kRate)), env = gains[p];
    for (size_t i = 0; i < n; ++i) {
      double s0 = c * s1 - s2;
      s2 = s1; s1 = s0;
      // A 44-sample (about 1 ms) ramp removes the click of starting at full envelope.
      double att = i < 44 ? i / 44.0 : 1.0;
      b[start + i] += gain * static_cast<float>(env * att * s0);
      env *= decay;
    }
  }
}

void AddPluck(Mono& b, Rng& rng, double t0, double hz, double dur, float gain, double damping,
              double brightness) {
  // The two-point average in the loop adds half a sample of delay, hence the - 0.5; 441 Hz gives
  // 99.5, rounded to 100.
  size_t len = static_cast<size_t>(std::max(2.0, std::round(kRate / hz - 0.5)));
  std::vector<float> line(len);
  float lp = 0;
  for (auto& x : line) {
    // One-pole smoothing with coefficient 1 - 0.9 * brightness; brightness 0 passes the noise
    // unchanged.
    lp = static_cast<float>(lp + (1.0 - brightness * 0.9) * (rng.Bip() - lp));
    x = lp;
  }
  // Remove the excitation's DC so the string does not ring around an offset.
  float mean = 0;
  for (float x : line) mean += x;
  mean /= static_cast<float>(len);
  for (auto& x : line) x -= mean;
  size_t start = Samples(t0), n = Samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0f);
  size_t idx = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t nxt = idx + 1 == len ? 0 : idx + 1;
    float out = line[idx];
    // Averaging neighbours and scaling by damping loses energy each pass, faster for high
    // frequencies.
    line[idx] = static_cast<float>(damping * 0.5 * (line[idx] + line[nxt]));
    idx = nxt;
    double att = i < 88 ? i / 88.0 : 1.0;  // soften the pick
    b[start + i] += gain * static_cast<float>(att) * out;
  }
}

namespace {

struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  float store = 0;
  explicit Comb(size_t n) : buf(n, 0.0f) {}
  // store is a one-pole low-pass inside the feedback path, so damp darkens each recirculation.
  float Process(float in, float feedback, float damp) {
    float out = buf[i];
    store = out * (1 - damp) + store * damp;
    buf[i] = in + store * feedback;
    if (++i >= buf.size()) i = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> buf;
  size_t i = 0;
  explicit Allpass(size_t n) : buf(n, 0.0f) {}
  float Process(float in) {
    float b = buf[i];
    buf[i] = in + b * 0.5f;
    if (++i >= buf.size()) i = 0;
    // Output is the delayed sample minus the input, with 0.5 feedback into the line.
    return b - in;
  }
};

const size_t kCombTune[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const size_t kAllpassTune[4] = {556, 441, 341, 225};
const size_t kSpread = 23;

struct ReverbChannel {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  explicit ReverbChannel(size_t spread) {
    for (size_t t : kCombTune) combs.emplace_back(t + spread);
    for (size_t t : kAllpassTune) allpasses.emplace_back(t + spread);
  }
  float Process(float in, float fb, float damp) {
    float acc = 0;
    for (auto& c : combs) acc += c.Process(in, fb, damp);
    for (auto& a : allpasses) acc = a.Process(acc);
    return acc;
  }
};

}  // namespace

void Reverb(const Stereo& in, Stereo& io, const ReverbParams& p, bool circular) {
  // The right tank's lines are kSpread samples longer, which decorrelates the two channels.
  ReverbChannel left(0), right(kSpread);
  // room 0 to 1 maps feedback to 0.7..0.98; room 0.8 gives 0.924.
  const float fb = static_cast<float>(p.room * 0.28 + 0.7);
  const float damp = static_cast<float>(p.damp * 0.4);
  // With width 1, wet2 is 0 and each channel hears only its own tank; smaller widths cross-feed
  // the other tank.
  const float wet1 = static_cast<float>(p.wet * (p.width / 2 + 0.5));
  const float wet2 = static_cast<float>(p.wet * ((1 - p.width) / 2));
  const size_t n = std::min(in.size(), io.size());
  if (circular) {
    // Prime the tanks with the end of the loop; 12 s is far past the decay.
    size_t prime = std::min(n, Samples(12.0));
    // The priming output is discarded; only the tank state carries the end of the loop into sample
    // 0.
    for (size_t i = n - prime; i < n; ++i) {
      float x = (in.l[i] + in.r[i]) * 0.015f;
      left.Process(x, fb, damp);
      right.Process(x, fb, damp);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    // Each input sample is read before the same index of io is written, so in and io may be one
    // buffer.
    float x = (in.l[i] + in.r[i]) * 0.015f;
    float ol = left.Process(x, fb, damp), orr = right.Process(x, fb, damp);
    io.l[i] += ol * wet1 + orr * wet2;
    io.r[i] += orr * wet1 + ol * wet2;
  }
}

void ReverbMono(Mono& io, const ReverbParams& p) {
  // The extra 1.2 s of zeros gives the tail room to ring out.
  io.resize(io.size() + Samples(1.2), 0.0f);
  ReverbChannel ch(0);
  const float fb = static_cast<float>(p.room * 0.28 + 0.7);
  const float damp = static_cast<float>(p.damp * 0.4);
  for (auto& x : io) x += static_cast<float>(p.wet) * ch.Process(x * 0.03f, fb, damp);
}

float Peak(const Mono& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

void Normalize(Mono& b, float peak) {
  float p = Peak(b);
  // An all-zero buffer is left unchanged, which also avoids dividing by zero.
  if (p <= 0) return;
  float g = peak / p;
  for (auto& x : b) x *= g;
}

void Normalize(Stereo& s, float peak) {
  float p = std::max(Peak(s.l), Peak(s.r));
  if (p <= 0) return;
  float g = peak / p;
  for (auto& x : s.l) x *= g;
  for (auto& x : s.r) x *= g;
}

void Finish(Mono& b, float peak) {
  float p = Peak(b);
  if (p <= 0) return;
  // DC blocker (about 12 Hz).
  double x1 = 0, y1 = 0;
  // R is about 0.9983; the one-pole high-pass removes offset while keeping audible lows.
  const double R = 1.0 - kTwoPi * 12.0 / kRate;
  for (auto& x : b) {
    double y = x - x1 + R * y1;
    x1 = x;
    y1 = y;
    x = static_cast<float>(y);
  }
  p = Peak(b);
  // Trim point: the last sample above 0.3% of the peak, plus 10 ms.
  size_t last = 0;
  for (size_t i = 0; i < b.size(); ++i)
    if (std::fabs(b[i]) > p * 0.003f) last = i;
  b.resize(std::min(b.size(), last + Samples(0.01)));
  // Effects stay short: a long reverb tail is faded out before two seconds.
  const size_t cap = Samples(1.95), capFade = Samples(0.3);
  // Over-long results are cut to 1.95 s, with a 0.3 s raised-cosine fade on the cut end.
  if (b.size() > cap) {
    b.resize(cap);
    for (size_t i = 0; i < capFade; ++i)
      b[cap - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / capFade));
  }
  // The edge fades are limited to a quarter of the length each, so short sounds keep a middle.
  size_t fin = std::min(b.size() / 4, Samples(0.003));
  size_t fout = std::min(b.size() / 4, Samples(0.02));
  for (size_t i = 0; i < fin; ++i)
    b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fin));
  for (size_t i = 0; i < fout; ++i)
    b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fout));
  Normalize(b, peak);
}

void FinishLoop(Mono& b, float peak) {
  double mean = 0;
  for (float x : b) mean += x;
  // Only the mean is removed, so the loop keeps its length and the seam created by MakeLoop.
  mean /= static_cast<double>(b.size());
  for (auto& x : b) x -= static_cast<float>(mean);
  Normalize(b, peak);
}

void MixInto(Mono& dst, const Mono& src, size_t offset, float gain) {
  // dst grows with zeros when src extends past its end.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

}  // namespace sfx
