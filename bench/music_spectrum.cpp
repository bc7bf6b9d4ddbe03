// Listening test by spectrogram: decodes two Ogg Vorbis files (a music
// track at two encoder qualities), mixes each to mono and compares their
// short-time spectra (2048-point Hann windows, hop 1024) in decibels.
//   music_spectrum REFERENCE.ogg CANDIDATE.ogg [SECONDS] [OUT_PREFIX]
// Prints the mean and 99th-percentile difference over the bins the
// reference has within 60 dB of its loudest bin in that frame (what can be
// heard), and per octave band; with OUT_PREFIX writes both spectrograms as
// PGM pictures (time left to right, frequency bottom to top).
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 2048, kHop = 1024;

bool Decode(const char* path, double seconds, std::vector<float>* mono, long* rate) {
  OggVorbis_File vf;
  if (ov_fopen(path, &vf) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  *rate = info->rate;
  const long limit = (long)(seconds * info->rate);
  std::vector<char> buf(1 << 15);
  int section = 0;
  while ((long)mono->size() < limit) {
    long n = ov_read(&vf, buf.data(), (int)buf.size(), 0, 2, 1, &section);
    if (n <= 0) break;
    const int16_t* s = reinterpret_cast<const int16_t*>(buf.data());
    for (long i = 0; i + info->channels <= n / 2; i += info->channels) {
      float sum = 0;
      for (int c = 0; c < info->channels; ++c) sum += s[i + c];
      mono->push_back(sum / (32768.0f * info->channels));
    }
  }
  ov_clear(&vf);
  return true;
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / (double)len;
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= wl) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Decibels per frame and bin.
std::vector<std::vector<float>> Spectrogram(const std::vector<float>& x) {
  std::vector<std::vector<float>> frames;
  std::vector<std::complex<double>> a(kSize);
  for (size_t start = 0; start + kSize <= x.size(); start += kHop) {
    for (int i = 0; i < kSize; ++i)
      a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (kSize - 1)));
    Fft(a);
    std::vector<float> db(kSize / 2);
    for (int k = 0; k < kSize / 2; ++k) db[k] = (float)(20 * std::log10(std::abs(a[k]) + 1e-9));
    frames.push_back(std::move(db));
  }
  return frames;
}

void WritePgm(const std::string& path, const std::vector<std::vector<float>>& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  const int w = (int)s.size(), h = kSize / 4;  // up to a quarter of the rate
  std::fprintf(f, "P5\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const float v = std::clamp((s[x][y] + 60.0f) / 100.0f, 0.0f, 1.0f);
      std::fputc((int)(v * 255), f);
    }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: music_spectrum REFERENCE.ogg CANDIDATE.ogg [SECONDS] [OUT_PREFIX]\n");
    return 2;
  }
  const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
  std::vector<float> ref, cand;
  long rate = 0, rate2 = 0;
  if (!Decode(argv[1], seconds, &ref, &rate) || !Decode(argv[2], seconds, &cand, &rate2) ||
      rate != rate2) {
    std::fprintf(stderr, "music_spectrum: cannot decode both files at one rate\n");
    return 1;
  }
  const size_t n = std::min(ref.size(), cand.size());
  ref.resize(n);
  cand.resize(n);
  const auto a = Spectrogram(ref), b = Spectrogram(cand);
  std::vector<float> diffs;
  const int bands = 8;  // octaves below rate / 2
  std::vector<double> bandSum(bands), bandCount(bands);
  for (size_t t = 0; t < a.size(); ++t) {
    const float peak = *std::max_element(a[t].begin(), a[t].end());
    for (int k = 1; k < kSize / 2; ++k) {
      if (a[t][k] < peak - 60.0f) continue;
      const float d = std::fabs(a[t][k] - b[t][k]);
      diffs.push_back(d);
      const int band = std::clamp(bands - 1 - (int)std::floor(std::log2((kSize / 2.0) / k)), 0, bands - 1);
      bandSum[band] += d;
      bandCount[band] += 1;
    }
  }
  std::sort(diffs.begin(), diffs.end());
  double mean = 0;
  for (float d : diffs) mean += d;
  mean /= std::max<size_t>(1, diffs.size());
  std::printf("%.0f s at %ld Hz, %zu frames: audible bins differ by %.2f dB on average, "
              "%.2f dB at the 99th percentile\n",
              (double)n / rate, rate, a.size(), mean, diffs.empty() ? 0.0 : diffs[diffs.size() * 99 / 100]);
  for (int band = 0; band < bands; ++band) {
    const double hi = rate / 2.0 / std::pow(2.0, bands - 1 - band);
    std::printf("  up to %6.0f Hz: %.2f dB (%0.f bins)\n", hi,
                bandCount[band] > 0 ? bandSum[band] / bandCount[band] : 0.0, bandCount[band]);
  }
  if (argc > 4) {
    WritePgm(std::string(argv[4]) + "-reference.pgm", a);
    WritePgm(std::string(argv[4]) + "-candidate.pgm", b);
  }
  return 0;
}
