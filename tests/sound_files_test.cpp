// Decodes every generated music track and effect the audio system opens and
// checks it is a usable sound: at the right path, 44.1 kHz, of a plausible
// length, audible but not clipping, starting and ending at rest, and for the
// loops, joining without a seam.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kResources = std::string(VEXMIRE_BINARY_DIR) + "/Resources/";

// The effect bank in sound-id order, as the audio system loads it.
const char* const kEffects[85] = {
    "Level/Stingers/victory_stinger.ogg",
    "Level/Stingers/defeat_stinger.ogg",
    "General/UI/button_hover.ogg",
    "General/UI/button_click.ogg",
    "Level/UI/button_invalid.ogg",
    "Level/UI/grandma_button_spawn.ogg",
    "Level/UI/level_button_up.ogg",
    "Level/UI/tower_node_select.ogg",
    "Level/UI/tower_node_deselect.ogg",
    "Level/Environmentals/tower_construct.ogg",
    "Level/Environmentals/tower_fire.ogg",
    "Level/Environmentals/tower_destroy.ogg",
    "Level/Environmentals/grandma_base_hit_laugh1.ogg",
    "Level/Environmentals/grandma_base_hit_laugh2.ogg",
    "Level/Environmentals/grandma_base_hit_laugh3.ogg",
    "Level/Environmentals/grandma_base_hit_laugh4.ogg",
    "Level/Environmentals/grandma_base_hit_laugh5.ogg",
    "Level/Environmentals/grandma_base_hit_rumble1.ogg",
    "Level/Environmentals/grandma_base_hit_rumble2.ogg",
    "Level/Environmentals/grandma_base_hit_rumble3.ogg",
    "Level/Environmentals/wave_spawn_cheer1.ogg",
    "Level/Environmentals/wave_spawn_cheer2.ogg",
    "Level/Environmentals/wave_spawn_cheer3.ogg",
    "Level/General/attack_slow.ogg",
    "Level/General/attack_poison.ogg",
    "Level/Grandma/grandma_faint_poof1.ogg",
    "Level/Grandma/grandma_faint_poof2.ogg",
    "Level/Grandma/cookie_grandma_attack1.ogg",
    "Level/Grandma/cookie_grandma_attack2.ogg",
    "Level/Grandma/cookie_grandma_hit1.ogg",
    "Level/Grandma/cookie_grandma_hit2.ogg",
    "Level/Grandma/gangsta_grandma_hit1.ogg",
    "Level/Grandma/gangsta_grandma_hit2.ogg",
    "Level/Grandma/ninja_grandma_attack1.ogg",
    "Level/Grandma/ninja_grandma_attack2.ogg",
    "Level/Grandma/ninja_grandma_hit1.ogg",
    "Level/Grandma/ninja_grandma_hit2.ogg",
    "Level/Grandma/cat_grandma_attack1.ogg",
    "Level/Grandma/cat_grandma_attack2.ogg",
    "Level/Grandma/cat_grandma_hit1.ogg",
    "Level/Grandma/cat_grandma_hit2.ogg",
    "Level/Grandma/kungfu_grandma_attack1.ogg",
    "Level/Grandma/kungfu_grandma_attack2.ogg",
    "Level/Grandma/kungfu_grandma_hit1.ogg",
    "Level/Grandma/kungfu_grandma_hit2.ogg",
    "Level/Grandma/sassy_grandma_attack1.ogg",
    "Level/Grandma/sassy_grandma_attack2.ogg",
    "Level/Grandma/sassy_grandma_hit1.ogg",
    "Level/Grandma/sassy_grandma_hit2.ogg",
    "Level/Kid/kid_faint_poof1.ogg",
    "Level/Kid/kid_faint_poof2.ogg",
    "Level/Kid/clown_kid_attack1.ogg",
    "Level/Kid/clown_kid_attack2.ogg",
    "Level/Kid/clown_kid_hit1.ogg",
    "Level/Kid/nerd_kid_attack1.ogg",
    "Level/Kid/nerd_kid_attack2.ogg",
    "Level/Kid/nerd_kid_hit1.ogg",
    "Level/Kid/nerd_kid_hit2.ogg",
    "Level/Kid/bully_kid_attack1.ogg",
    "Level/Kid/bully_kid_attack2.ogg",
    "Level/Kid/bully_kid_hit1.ogg",
    "Level/Kid/bully_kid_hit2.ogg",
    "Level/Kid/big_bob_spawn.ogg",
    "Level/Kid/big_bob_attack.ogg",
    "Level/Kid/big_bob_hit.ogg",
    "Level/Grandma/oven_tower_attack.ogg",
    "Level/Grandma/oven_tower_hit.ogg",
    "Level/Grandma/dentures_tower_attack.ogg",
    "Level/Grandma/dentures_tower_hit.ogg",
    "Level/Grandma/veggies_tower_attack.ogg",
    "Level/Grandma/veggies_tower_hit.ogg",
    "Level/Grandma/puppies_tower_attack.ogg",
    "Level/Grandma/puppies_tower_hit.ogg",
    "Level/Grandma/cake_tower_attack.ogg",
    "Level/Grandma/cake_tower_hit.ogg",
    "Level/Kid/slingshot_tower_attack.ogg",
    "Level/Kid/slingshot_tower_hit.ogg",
    "Level/Kid/pillow_tower_attack.ogg",
    "Level/Kid/pillow_tower_hit.ogg",
    "Level/Kid/whoopee_tower_attack.ogg",
    "Level/Kid/whoopee_tower_hit.ogg",
    "Level/Kid/mud_tower_attack.ogg",
    "Level/Kid/mud_tower_hit.ogg",
    "Level/Kid/car_tower_attack.ogg",
    "Level/Kid/car_tower_hit.ogg",
};
constexpr int kTowerFire = 10;  // the one effect that loops

const long kBattleLoopStart = 4490846;
const long kBattleLoopEnd = 8981694;

struct Pcm {
  bool ok = false;
  long rate = 0;
  std::vector<std::vector<float>> ch;
  long frames() const { return ch.empty() ? 0 : static_cast<long>(ch[0].size()); }
  float Peak() const {
    float p = 0;
    for (const auto& c : ch)
      for (float x : c) p = std::max(p, std::fabs(x));
    return p;
  }
  double Rms() const {
    double s = 0;
    for (const auto& c : ch)
      for (float x : c) s += double(x) * x;
    return std::sqrt(s / std::max<double>(1, double(frames()) * ch.size()));
  }
  // Largest |x| over frames [from, to) of any channel.
  float MaxAbs(long from, long to) const {
    float p = 0;
    for (const auto& c : ch)
      for (long i = std::max(0L, from); i < std::min(to, frames()); ++i) p = std::max(p, std::fabs(c[i]));
    return p;
  }
  // Largest sample-to-sample step of any channel over frames [from, to).
  float MaxStep(long from, long to) const {
    float p = 0;
    for (const auto& c : ch)
      for (long i = std::max(1L, from); i < std::min(to, frames()); ++i) p = std::max(p, std::fabs(c[i] - c[i - 1]));
    return p;
  }
};

Pcm Decode(const std::string& path) {
  Pcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
  vorbis_info* vi = ov_info(&vf, -1);
  pcm.rate = vi->rate;
  pcm.ch.resize(vi->channels);
  for (auto& c : pcm.ch) c.reserve(static_cast<size_t>(std::max<ogg_int64_t>(0, ov_pcm_total(&vf, -1))));
  int section = 0;
  for (;;) {
    float** buf = nullptr;
    long n = ov_read_float(&vf, &buf, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return pcm;  // corrupt stream: ok stays false
    }
    if (n == 0) break;
    for (size_t c = 0; c < pcm.ch.size(); ++c) pcm.ch[c].insert(pcm.ch[c].end(), buf[c], buf[c] + n);
  }
  ov_clear(&vf);
  pcm.ok = true;
  return pcm;
}

// Common checks: decodes at 44.1 kHz, clearly audible, never touching full scale.
void ExpectUsable(const Pcm& pcm) {
  ASSERT_TRUE(pcm.ok) << "missing or undecodable";
  EXPECT_EQ(pcm.rate, 44100);
  EXPECT_GE(pcm.ch.size(), 1u);
  EXPECT_LE(pcm.ch.size(), 2u);
  EXPECT_LT(pcm.Peak(), 1.0f) << "clips";
  EXPECT_GT(pcm.Peak(), 0.25f) << "too quiet";
  EXPECT_GT(pcm.Rms(), 0.01) << "nearly silent";
}

class EffectFile : public ::testing::TestWithParam<int> {};

TEST_P(EffectFile, IsShortAudibleAndStartsAndStopsAtRest) {
  const int id = GetParam();
  SCOPED_TRACE(kEffects[id]);
  Pcm pcm = Decode(kResources + "SFX/" + kEffects[id]);
  ExpectUsable(pcm);
  if (!pcm.ok) return;
  EXPECT_EQ(pcm.ch.size(), 1u) << "positional effects must be mono";
  const double seconds = double(pcm.frames()) / 44100.0;
  EXPECT_GE(seconds, 0.05);
  EXPECT_LE(seconds, 2.05);
  const long n = pcm.frames();
  if (id == kTowerFire) {
    // Loops: the step from the last sample back to the first must look like
    // any other step of the sound, not like a click.
    float join = std::fabs(pcm.ch[0][0] - pcm.ch[0][n - 1]);
    EXPECT_LE(join, 1.5f * pcm.MaxStep(1, n) + 0.01f);
    EXPECT_GT(pcm.MaxAbs(0, 441), 0.02f) << "a loop should not fade to silence at its seam";
  } else {
    // A one-shot starts from and returns to silence: no step at either end.
    EXPECT_LT(pcm.MaxAbs(0, 8), 0.03f) << "click at the start";
    EXPECT_LT(pcm.MaxAbs(n - 8, n), 0.03f) << "click at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, EffectFile, ::testing::Range(0, 85));

TEST(EffectBank, TwoTakesOfAPairAreDifferentSounds) {
  // Pairs alternate at random in play; identical takes would defeat that.
  const int pairs[][2] = {{25, 26}, {27, 28}, {29, 30}, {31, 32}, {33, 34}, {35, 36}, {37, 38},
                          {39, 40}, {41, 42}, {43, 44}, {45, 46}, {47, 48}, {49, 50}, {51, 52},
                          {54, 55}, {56, 57}, {58, 59}, {60, 61}, {12, 13}, {17, 18}, {20, 21}};
  for (auto& p : pairs) {
    SCOPED_TRACE(kEffects[p[0]]);
    Pcm a = Decode(kResources + "SFX/" + kEffects[p[0]]);
    Pcm b = Decode(kResources + "SFX/" + kEffects[p[1]]);
    ASSERT_TRUE(a.ok && b.ok);
    double diff = 0;
    long n = std::min(a.frames(), b.frames());
    for (long i = 0; i < n; ++i) diff += std::fabs(a.ch[0][i] - b.ch[0][i]);
    EXPECT_TRUE(a.frames() != b.frames() || diff / n > 0.005) << "takes are the same sound";
  }
}

TEST(MusicFiles, MenuTrackLoopsFromLastSampleIntoFirst) {
  Pcm pcm = Decode(kResources + "Music/grannys_lament.ogg");
  ExpectUsable(pcm);
  if (!pcm.ok) return;
  EXPECT_EQ(pcm.ch.size(), 2u);
  EXPECT_GE(pcm.frames(), 30L * 44100) << "too short to loop on a menu";
  const long n = pcm.frames();
  // Played end to start, the seam must be no bigger a step than the music
  // takes on its own either side of it.
  const float local = std::max(pcm.MaxStep(n - 2048, n), pcm.MaxStep(1, 2048));
  for (const auto& c : pcm.ch) EXPECT_LE(std::fabs(c[0] - c[n - 1]), 1.2f * local + 0.005f);
  // And the track must be playing there, not faded out to hide the seam.
  EXPECT_GT(pcm.MaxAbs(n - 4410, n), 0.05f);
  EXPECT_GT(pcm.MaxAbs(0, 4410), 0.05f);
}

TEST(MusicFiles, BattleTrackLoopRegionContinuesSeamlessly) {
  Pcm pcm = Decode(kResources + "Music/battle_of_the_vexmire_full.ogg");
  ExpectUsable(pcm);
  if (!pcm.ok) return;
  EXPECT_EQ(pcm.ch.size(), 2u);
  ASSERT_GE(pcm.frames(), kBattleLoopEnd);
  // The intro must be real music, not a silent lead-in.
  EXPECT_GT(pcm.MaxAbs(44100, 10 * 44100), 0.1f);

  // After the jump from the loop end back to the loop start, the listener
  // must hear what would have followed the loop end. The file runs on past
  // the end, so compare what follows each side directly. The encoder may
  // code the treble of the two spans differently (it fills it with shaped
  // noise), so the comparison is made below about 2.5 kHz.
  const long S = kBattleLoopStart, E = kBattleLoopEnd;
  const long span = std::min(pcm.frames() - E, 22050L);
  ASSERT_GE(span, 4096) << "the file should run on past the loop end";
  const int w = 16;  // moving average width
  for (const auto& c : pcm.ch) {
    double err = 0, sig = 0;
    float worst = 0;
    double sumE = 0, sumS = 0;
    for (long k = 0; k < span; ++k) {
      sumE += c[E + k];
      sumS += c[S + k];
      if (k >= w) {
        sumE -= c[E + k - w];
        sumS -= c[S + k - w];
      }
      if (k < w) continue;
      float d = static_cast<float>((sumE - sumS) / w);
      err += double(d) * d;
      sig += sumS * sumS / (w * w);
      worst = std::max(worst, std::fabs(d));
    }
    EXPECT_LT(err, 0.01 * sig) << "the loop start is not the continuation of the loop end";
    EXPECT_LT(worst, 0.08f);
  }
  // The seam itself: the step from the loop end into the loop start.
  const float local = std::max(pcm.MaxStep(E - 2048, E), pcm.MaxStep(S + 1, S + 2048));
  for (const auto& c : pcm.ch) EXPECT_LE(std::fabs(c[S] - c[E - 1]), 1.2f * local + 0.005f);
  // The loop must carry music across the seam, not hide it in silence.
  EXPECT_GT(pcm.MaxAbs(E - 4410, E), 0.05f);
}

}  // namespace
