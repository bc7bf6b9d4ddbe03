// The audio system rendered through OpenAL Soft's loopback device into
// memory: what comes out of the left and right channels is measured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "audio/AudioSystem.h"
#include "framework/GameRandom.h"
#include "support/OggTestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // one game frame of output

// Sounds the tests rewrite with measurable content.
constexpr int kTone1k = SND_BUTTON_CLICK;       // PlayEffect: 1 kHz, 2 s
constexpr int kTone8k = SND_TOWER_CONSTRUCT;    // PlayEffect: 8 kHz, 2 s
constexpr int kTone250 = SND_BUTTON_HOVER;      // PlayEffect: 250 Hz, 2 s
constexpr int kBurst = SND_VICTORY_STINGER;     // PlayEffect: 0.1 s of 500 Hz
constexpr int kPositional = SND_TOWER_DESTROY;  // PlayEffectAt, no pair: 300 Hz, 2 s

std::string sRoot;
AudioGameView sView;
AudioGameView ReadTestView() { return sView; }

struct Stereo {
  std::vector<float> left, right;
  size_t size() const { return left.size(); }
};

double Rms(const std::vector<float>& x, double fromS, double toS) {
  size_t a = (size_t)(fromS * kRate), b = std::min(x.size(), (size_t)(toS * kRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += (double)x[i] * x[i];
  return b > a ? std::sqrt(sum / (double)(b - a)) : 0.0;
}

double Frequency(const std::vector<float>& x, double fromS, double toS) {
  size_t a = (size_t)(fromS * kRate), b = std::min(x.size(), (size_t)(toS * kRate));
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = a + 1; i < b; ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings > 1 ? (crossings - 1) * (double)kRate / (double)(last - first) : 0.0;
}

uint32_t Next(uint32_t s) { return (uint32_t)((uint64_t)s * 48271u % 2147483647u); }

// One synthetic bank, some sounds rewritten with content the tests can
// measure. It is kept in the build tree and shared by every test process
// (CTest runs each case on its own): whoever finishes first moves it into
// place, the others use it.
bool WriteTestBank(const std::string& root) {
  if (!WriteSyntheticBank(root)) return false;
  bool ok = WriteToneFile(root + kSoundFiles[kTone1k], 1000, 2.0) &&
            WriteToneFile(root + kSoundFiles[kTone8k], 8000, 2.0) &&
            WriteToneFile(root + kSoundFiles[kTone250], 250, 2.0) &&
            WriteToneFile(root + kSoundFiles[kBurst], 500, 0.1) &&
            WriteToneFile(root + kSoundFiles[kPositional], 300, 2.0);
  for (int id = SND_BASE_HIT_RUMBLE_1; id < SND_BASE_HIT_RUMBLE_1 + 3; ++id)
    ok = ok && WriteToneFile(root + kSoundFiles[id], 1000, 1.0);
  // Not in the bank: a stereo effect for the layer's own test.
  return ok && WriteToneFile(root + "stereo.ogg", 440, 1.0, 0.5f, 2);
}

class BankEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const fs::path shared = fs::path(VEXMIRE_BINARY_DIR) / "test-data" / "audio-bank-2";
    sRoot = shared.string() + "/";
    if (fs::exists(shared / "complete")) return;
    std::error_code ec;
    fs::create_directories(shared.parent_path(), ec);
    fs::path mine = shared.parent_path() / ("audio-bank-tmp-" + std::to_string(getpid()));
    ASSERT_TRUE(WriteTestBank(mine.string() + "/"));
    std::FILE* mark = std::fopen((mine / "complete").c_str(), "w");
    ASSERT_NE(nullptr, mark);
    std::fclose(mark);
    fs::rename(mine, shared, ec);
    if (ec) fs::remove_all(mine, ec);  // another process was first
    ASSERT_TRUE(fs::exists(shared / "complete"));
  }
};
::testing::Environment* const sBank = ::testing::AddGlobalTestEnvironment(new BankEnvironment);

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sView = AudioGameView();
    audio.resourceRoot = sRoot;
    audio.output.kind = AUDIO_OUTPUT_LOOPBACK;
    audio.output.rate = kRate;
    audio.readGame = ReadTestView;
    audio.Init();
  }
  void TearDown() override { audio.Release(); }

  // Renders `seconds` of output a game frame at a time, with the per-frame
  // update after each frame as the game's loop does.
  Stereo Render(double seconds) {
    Stereo out;
    std::vector<float> buf(2 * kFrameSamples);
    for (int n = (int)std::lround(seconds * 60); n > 0; --n) RenderFrame(&out, &buf);
    return out;
  }
  void RenderFrame(Stereo* out, std::vector<float>* buf) {
    EXPECT_EQ(AUDIO_OK, audio.system->RenderLoopback(buf->data(), kFrameSamples));
    for (int i = 0; i < kFrameSamples; ++i) {
      out->left.push_back((*buf)[2 * i]);
      out->right.push_back((*buf)[2 * i + 1]);
    }
    audio.Update();
  }
  unsigned PositionMs(int track) {
    unsigned ms = 0;
    EXPECT_EQ(AUDIO_OK, audio.musicChannels[track].GetPosition(&ms));
    return ms;
  }
  AudioSound* CurrentSound(const AudioChannel& channel) {
    AudioSound* s = nullptr;
    EXPECT_EQ(AUDIO_OK, channel.GetCurrentSound(&s));
    return s;
  }

  AudioSystem audio;
};

// --- Positional effects -----------------------------------------------------

TEST_F(AudioTest, PanMovesEnergyBetweenLeftAndRightWithConstantPower) {
  // Pan by moving the camera; a zoom of 1 / (1 - |dx| / 900) keeps the volume
  // at 1, so neither the low-pass nor the reverb send comes into play.
  const double full = 0.5 / std::sqrt(2.0);  // RMS of the 0.5 sine, all in one channel
  for (double dx : {0.0, 300.0, -300.0, 450.0, 600.0, -600.0}) {
    SCOPED_TRACE(dx);
    sView.centreX = (float)-dx;
    sView.zoom = (float)(1.0 / (1.0 - std::fabs(dx) / 900.0));
    audio.PlayEffectAt(kPositional, 0, 0);
    Stereo out = Render(0.4);
    EXPECT_EQ(AUDIO_OK, audio.positionalChannel.Stop());
    Render(0.05);

    const double pan = std::clamp(dx / 600.0, -1.0, 1.0);
    const double phi = (pan + 1) * M_PI / 4;
    const double l = Rms(out.left, 0.1, 0.4), r = Rms(out.right, 0.1, 0.4);
    EXPECT_NEAR(l, full * std::cos(phi), 0.01);
    EXPECT_NEAR(r, full * std::sin(phi), 0.01);
  }
}

TEST_F(AudioTest, PositionalPlayFollowsTheCameraFormulas) {
  struct Case {
    float zoom, cx, cy, x, y;
    float pan, volume;
  } cases[] = {
      {1, 0, 0, 0, 0, 0, 1},  // at the centre: volume 1, low-pass 1.5, dry
      {1, 0, 0, -300, 300, -0.5f, 0.5f * 2 / 3.f},
      {2, 100, -50, 200, 100, 0.5f, (1 - 250 / 600.f) * (1 - 300 / 900.f) * 2},
      {1, 0, 0, 899.9f, 0, 1, 0.1f / 900},  // just inside: faint, wet, hard right
      {1, 0, 0, -899.9f, 0, -1, 0.1f / 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    sView.zoom = c.zoom;
    sView.centreX = c.cx;
    sView.centreY = c.cy;
    audio.PlayEffectAt(kPositional, c.x, c.y);
    float pan, volume, lowPass, send;
    ASSERT_EQ(AUDIO_OK, audio.positionalChannel.GetPan(&pan));
    ASSERT_EQ(AUDIO_OK, audio.positionalChannel.GetVolume(&volume));
    ASSERT_EQ(AUDIO_OK, audio.positionalChannel.GetLowPassGain(&lowPass));
    ASSERT_EQ(AUDIO_OK, audio.positionalChannel.GetReverbProperties(0, &send));
    EXPECT_NEAR(pan, c.pan, 1e-4);
    EXPECT_NEAR(volume, c.volume, 1e-4);
    EXPECT_NEAR(lowPass, c.volume * 1.5f, 1e-4);
    EXPECT_NEAR(send, std::clamp(1 - c.volume, 0.f, 1.f), 1e-4);
  }
}

TEST_F(AudioTest, SoundAtOrBeyondTheCutOffIsNotPlayedAndDrawsNothing) {
  struct Case {
    float zoom, x, y;
  } cases[] = {{1, 900, 0}, {1, -900, 0}, {1, 0, 600}, {1, 0, -600}, {2, 450, 0}, {1, 2000, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.y);
    sView.zoom = c.zoom;
    audio.SeedSoundRandom(777);
    audio.PlayEffectAt(SND_GRANDMA_FAINT_POOF, c.x, c.y);  // a pair, which would draw
    EXPECT_EQ(777u, audio.randomState);
    bool playing = true;
    audio.positionalChannel.IsPlaying(&playing);
    EXPECT_FALSE(playing);
    EXPECT_EQ(2, audio.system->ChannelsPlaying());  // only the paused music
  }
  Stereo out = Render(0.1);
  EXPECT_LT(Rms(out.left, 0, 0.1) + Rms(out.right, 0, 0.1), 1e-6);

  // Just inside the limit it plays (and draws for the pair and the pitch),
  // from the sound's own generator: the game's is never moved by a sound.
  SeedRandom(5);
  audio.PlayEffectAt(SND_GRANDMA_FAINT_POOF, 899, 0);
  EXPECT_EQ(Next(Next(777)), audio.randomState);
  EXPECT_EQ(5u, gRandomSeed);
  EXPECT_EQ(3, audio.system->ChannelsPlaying());
}

TEST_F(AudioTest, EitherIdOfAPairPlaysOneOfTheTwoByTheSoundsOwnRandom) {
  struct Case {
    int id, first;  // first < 0: no pair, the id plays itself
  } cases[] = {{25, 25}, {26, 25}, {52, 51}, {54, 54}, {61, 60}, {53, -1}, {24, -1}, {62, -1}};
  for (const Case& c : cases) {
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed < 9; ++seed) {
      SCOPED_TRACE(c.id * 100 + seed);
      audio.SeedSoundRandom(seed);
      audio.PlayEffectAt(c.id, 0, 0);
      int expected = c.first < 0 ? c.id : c.first + (int)(Next(seed) % 2);
      EXPECT_EQ(audio.sounds[expected], CurrentSound(audio.positionalChannel));
      if (c.first >= 0) seen[expected - c.first] = true;
      audio.positionalChannel.Stop();
    }
    if (c.first >= 0) EXPECT_TRUE(seen[0] && seen[1]) << c.id;
  }
}

// --- Volume, filters, reverb, pitch -------------------------------------------

TEST_F(AudioTest, GroupVolumeAndMuteScaleTheEffects) {
  audio.PlayEffect(kTone1k);
  const double full = Rms(Render(0.2).left, 0.05, 0.2);
  EXPECT_NEAR(full, 0.25, 0.01);  // 0.5 sine, centred at -3 dB

  ASSERT_EQ(AUDIO_OK, audio.effectsGroup->SetVolume(0.5f));
  EXPECT_NEAR(Rms(Render(0.2).left, 0.05, 0.2) / full, 0.5, 0.02);

  audio.ToggleEffectsMute();
  EXPECT_TRUE(audio.effectsMuted);
  EXPECT_LT(Rms(Render(0.2).left, 0.05, 0.2), 1e-4);
  audio.ToggleMusicMute();  // the other group's mute changes nothing here
  audio.ToggleEffectsMute();
  EXPECT_NEAR(Rms(Render(0.2).left, 0.05, 0.2) / full, 0.5, 0.02);

  // The channel's own volume multiplies with the group's.
  ASSERT_EQ(AUDIO_OK, audio.uiChannel.SetVolume(0.5f));
  EXPECT_NEAR(Rms(Render(0.2).left, 0.05, 0.2) / full, 0.25, 0.02);
}

TEST_F(AudioTest, MusicMuteSilencesTheTrackWhileItKeepsGoing) {
  audio.StartMusic(MUSIC_MENU);
  EXPECT_GT(Rms(Render(0.3).left, 0.1, 0.3), 0.1);
  audio.ToggleMusicMute();
  const unsigned before = PositionMs(MUSIC_MENU);
  EXPECT_LT(Rms(Render(0.3).left, 0.1, 0.3), 1e-4);
  EXPECT_GT(PositionMs(MUSIC_MENU), before + 250);
}

TEST_F(AudioTest, LowPassGainRemovesHighFrequenciesOnly) {
  for (int id : {kTone8k, kTone250}) {
    SCOPED_TRACE(id);
    audio.PlayEffect(id);
    const double open = Rms(Render(0.3).left, 0.1, 0.3);
    ASSERT_EQ(AUDIO_OK, audio.uiChannel.SetLowPassGain(0.1f));
    const double filtered = Rms(Render(0.3).left, 0.1, 0.3);
    if (id == kTone8k)
      EXPECT_LT(filtered / open, 0.1);
    else
      EXPECT_GT(filtered / open, 0.8);
    audio.uiChannel.Stop();
  }
}

TEST_F(AudioTest, ReverbSendAddsADecayingTail) {
  // Dry: nothing is left once the 0.1 s burst is over.
  audio.PlayEffect(kBurst);
  Stereo dry = Render(1.0);
  EXPECT_LT(Rms(dry.left, 0.2, 1.0), 1e-4);

  audio.PlayEffect(kBurst);
  ASSERT_EQ(AUDIO_OK, audio.uiChannel.SetReverbProperties(0, 1.0f));
  Stereo wet = Render(2.5);
  const double early = Rms(wet.left, 0.15, 0.45) + Rms(wet.right, 0.15, 0.45);
  const double late = Rms(wet.left, 1.2, 1.5) + Rms(wet.right, 1.2, 1.5);
  EXPECT_GT(early, 1e-3);
  EXPECT_GT(late, 1e-6);
  // A 1.7 s decay (about 1.8 s to fall by 60 dB) loses some 35 dB between
  // windows 1.05 s apart.
  EXPECT_NEAR(20 * std::log10(late / early), -35.0, 6.0);
}

TEST_F(AudioTest, RandomizePitchDrawsFromTheSoundsOwnRandom) {
  struct Case {
    uint32_t seed;
    float range, pitch;
    int draws;
  } cases[] = {{7, 0.2f, 0.96f, 1}, {999999, 0.25f, 1.16f, 1}, {1, 1.5f, 0.66f, 2},
               {999999, 1.5f, 2.46f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    audio.PlayEffect(kTone1k);
    audio.SeedSoundRandom(c.seed);
    SeedRandom(3);
    audio.RandomizePitch(audio.uiChannel, c.range);
    float pitch = 0;
    ASSERT_EQ(AUDIO_OK, audio.uiChannel.GetPitch(&pitch));
    EXPECT_NEAR(pitch, c.pitch, 1e-5);
    EXPECT_EQ(c.draws == 1 ? Next(c.seed) : Next(Next(c.seed)), audio.randomState);
    EXPECT_EQ(3u, gRandomSeed);
    Stereo out = Render(0.3);
    EXPECT_NEAR(Frequency(out.left, 0.05, 0.3), 1000.0 * c.pitch, 1000.0 * c.pitch * 0.005);
    audio.uiChannel.Stop();
  }
}

TEST_F(AudioTest, RumbleIsTheOneAskedForRepitchedAndHasNoCooldown) {
  audio.PlayBaseHitRumble(SND_BASE_HIT_RUMBLE_1 + 2);
  AudioChannel first = audio.rumbleChannel;
  EXPECT_EQ(audio.sounds[SND_BASE_HIT_RUMBLE_1 + 2], CurrentSound(first));
  audio.PlayBaseHitRumble(SND_BASE_HIT_RUMBLE_1);
  EXPECT_NE(first, audio.rumbleChannel);
  bool playing = false;
  EXPECT_EQ(AUDIO_OK, first.IsPlaying(&playing));
  EXPECT_TRUE(playing);  // the slot forgot it but it plays on

  first.Stop();
  float pitch = 0;
  ASSERT_EQ(AUDIO_OK, audio.rumbleChannel.GetPitch(&pitch));
  EXPECT_GE(pitch, 0.75f);
  EXPECT_LE(pitch, 1.25f);
  EXPECT_NEAR(Frequency(Render(0.3).left, 0.05, 0.3), 1000.0 * pitch, 10.0);
}

// --- Special plays -------------------------------------------------------------

TEST_F(AudioTest, BaseHitLaughHasACooldownAndALowHealthEcho) {
  struct Case {
    int health;
    float echoVolume;  // < 0: no echo
  } cases[] = {{9, 0.02f}, {1, 0.18f}, {10, -1}, {15, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    audio.laughTimer = 0;
    audio.echoChannel = AudioChannel();
    sView.grannyBaseHp = c.health;
    const int before = audio.system->ChannelsPlaying();
    audio.PlayBaseHitLaugh(SND_BASE_HIT_LAUGH_1 + 2);
    EXPECT_FLOAT_EQ(5.0f, audio.laughTimer);
    bool echo = false;
    audio.echoChannel.IsPlaying(&echo);
    EXPECT_EQ(c.echoVolume >= 0, echo);
    EXPECT_EQ(before + (echo ? 2 : 1), audio.system->ChannelsPlaying());
    if (echo) {
      float volume, pitch, send;
      EXPECT_EQ(AUDIO_OK, audio.echoChannel.GetVolume(&volume));
      EXPECT_EQ(AUDIO_OK, audio.echoChannel.GetPitch(&pitch));
      EXPECT_EQ(AUDIO_OK, audio.echoChannel.GetReverbProperties(0, &send));
      EXPECT_NEAR(c.echoVolume, volume, 1e-6);
      EXPECT_FLOAT_EQ(0.65f, pitch);
      EXPECT_FLOAT_EQ(0.0f, send);
    }
  }

  // Within the cooldown nothing plays; Update counts it down by the frame time.
  const int playing = audio.system->ChannelsPlaying();
  sView.frameTime = 2.0f;
  audio.Update();
  audio.Update();
  audio.PlayBaseHitLaugh(SND_BASE_HIT_LAUGH_1);
  EXPECT_EQ(playing, audio.system->ChannelsPlaying());
  audio.Update();
  audio.PlayBaseHitLaugh(SND_BASE_HIT_LAUGH_1);
  EXPECT_EQ(playing + 1, audio.system->ChannelsPlaying());
}

TEST_F(AudioTest, WaveCheerFollowsTheCameraWhileItPlays) {
  sView.levelCurrent = true;
  sView.kidBaseX = 1000;
  sView.centreX = 400;
  audio.SeedSoundRandom(11);
  audio.PlayWaveCheer();
  EXPECT_EQ(audio.sounds[SND_WAVE_CHEER_1 + Next(11) % 3], CurrentSound(audio.cheerChannel));
  float pan = 0;
  ASSERT_EQ(AUDIO_OK, audio.cheerChannel.GetPan(&pan));
  EXPECT_FLOAT_EQ(1.0f, pan);

  struct Step {
    float zoom, centre, pan;
  } steps[] = {{1, 1000, 0}, {1, 1300, -0.5f}, {0.8f, 500, 0.5f}};
  for (const Step& s : steps) {
    sView.zoom = s.zoom;
    sView.centreX = s.centre;
    audio.Update();
    ASSERT_EQ(AUDIO_OK, audio.cheerChannel.GetPan(&pan));
    EXPECT_NEAR(s.pan, pan, 1e-6);
  }
  // Heard: panned hard left, only the reverb reaches the right channel.
  sView.centreX = 1600;
  audio.Update();
  Stereo left = Render(0.2);
  EXPECT_LT(Rms(left.right, 0.05, 0.2), 0.3 * Rms(left.left, 0.05, 0.2));
}

// --- Music ----------------------------------------------------------------------

TEST_F(AudioTest, FadeOutReachesSilenceInAboutTwentyFramesAndRewinds) {
  EXPECT_EQ(0u, PositionMs(MUSIC_MENU));
  audio.StartMusic(MUSIC_MENU);
  Stereo playing = Render(0.5);
  const double full = Rms(playing.left, 0.2, 0.5);
  EXPECT_GT(full, 0.1);
  EXPECT_NEAR(PositionMs(MUSIC_MENU), 500, 30);

  audio.FadeOutMusic(MUSIC_MENU);
  Stereo fade;
  std::vector<float> buf(2 * kFrameSamples);
  int frames = 0;
  bool paused = false;
  while (!paused && frames < 40) {
    RenderFrame(&fade, &buf);
    ++frames;
    ASSERT_EQ(AUDIO_OK, audio.musicChannels[MUSIC_MENU].GetPaused(&paused));
  }
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 21);
  EXPECT_EQ(FADE_NONE, audio.musicFade[MUSIC_MENU]);
  EXPECT_EQ(0u, PositionMs(MUSIC_MENU));
  float volume = 0;
  ASSERT_EQ(AUDIO_OK, audio.musicChannels[MUSIC_MENU].GetVolume(&volume));
  EXPECT_FLOAT_EQ(1.0f, volume);
  // Heard getting quieter, then silent while paused.
  EXPECT_LT(Rms(fade.left, 10.0 / 60, 12.0 / 60), 0.7 * full);
  EXPECT_LT(Rms(Render(0.2).left, 0, 0.2), 1e-4);
  EXPECT_EQ(0u, PositionMs(MUSIC_MENU));

  // Started again it plays from the beginning at full volume.
  audio.StartMusic(MUSIC_MENU);
  Stereo again = Render(0.5);
  EXPECT_NEAR(Rms(again.left, 0.2, 0.5), full, 0.05 * full);
  EXPECT_NEAR(PositionMs(MUSIC_MENU), 500, 30);
}

TEST_F(AudioTest, StartMusicLeavesATrackUnderWayAlone) {
  audio.StartMusic(MUSIC_MENU);
  Render(0.5);
  audio.StartMusic(MUSIC_MENU);
  Render(0.2);
  EXPECT_NEAR(PositionMs(MUSIC_MENU), 700, 30);

  // Also while fading: the fade runs on and leaves the track paused at 0.
  audio.FadeOutMusic(MUSIC_MENU);
  Render(0.1);
  audio.StartMusic(MUSIC_MENU);
  EXPECT_EQ(FADE_OUT, audio.musicFade[MUSIC_MENU]);
  Render(0.5);
  EXPECT_EQ(0u, PositionMs(MUSIC_MENU));
}

TEST_F(AudioTest, BattleTrackWrapsFromItsLoopEndToItsLoopStart) {
  AudioChannel& battle = audio.musicChannels[MUSIC_BATTLE];
  audio.StartMusic(MUSIC_BATTLE);
  Stereo intro = Render(0.3);
  EXPECT_NEAR(Frequency(intro.left, 0.05, 0.3), 300, 3);

  const double loopEndMs = (kBattleLoopEnd + 1) * 1000.0 / kRate;
  const double loopStartMs = kBattleLoopStart * 1000.0 / kRate;
  ASSERT_EQ(AUDIO_OK, battle.SetPosition((unsigned)(loopEndMs - 200)));
  Stereo wrap = Render(0.5);
  EXPECT_NEAR(PositionMs(MUSIC_BATTLE), loopStartMs + 300, 25);
  // Only the loop region's tone is heard, never what lies past its end.
  EXPECT_NEAR(Frequency(wrap.left, 0.0, 0.18), 500, 3);
  EXPECT_NEAR(Frequency(wrap.left, 0.22, 0.5), 500, 3);
  EXPECT_GT(Rms(wrap.left, 0.18, 0.22), 0.1);  // no gap at the seam
}

TEST_F(AudioTest, DuckHalvesTheMusicAndRestoreGoesBackToTheOptionsVolume) {
  audio.DuckMusic();
  audio.DuckMusic();
  float volume = 0;
  ASSERT_EQ(AUDIO_OK, audio.musicGroup->GetVolume(&volume));
  EXPECT_FLOAT_EQ(0.25f, volume);
  audio.musicVolume = 0.3f;  // changed in the options while ducked
  audio.RestoreMusic();
  ASSERT_EQ(AUDIO_OK, audio.musicGroup->GetVolume(&volume));
  EXPECT_FLOAT_EQ(0.3f, volume);
}

// --- Channels and failures ---------------------------------------------------------

TEST_F(AudioTest, UpTo256SoundsPlayAtOnceAndTheMusicKeepsItsChannels) {
  for (int i = 0; i < 300; ++i) audio.PlayEffect(kTone1k);
  EXPECT_EQ(256, audio.system->ChannelsPlaying());
  bool playing = false;
  EXPECT_EQ(AUDIO_OK, audio.uiChannel.IsPlaying(&playing));
  EXPECT_TRUE(playing);
  audio.StartMusic(MUSIC_MENU);
  Render(0.2);
  EXPECT_GT(PositionMs(MUSIC_MENU), 150u);
}

TEST_F(AudioTest, AStereoEffectPlaysAsItIsCentredAndAsMonoWhenPanned) {
  AudioSound* stereo = nullptr;
  ASSERT_EQ(AUDIO_OK, audio.system->CreateSound((sRoot + "stereo.ogg").c_str(), AUDIO_MODE_DEFAULT, &stereo));
  AudioChannel channel;
  ASSERT_EQ(AUDIO_OK, audio.system->PlaySound(stereo, audio.effectsGroup, true, &channel));
  ASSERT_EQ(AUDIO_OK, channel.SetReverbProperties(0, 0.0f));
  ASSERT_EQ(AUDIO_OK, channel.SetPaused(false));
  Stereo centred = Render(0.2);
  EXPECT_NEAR(Rms(centred.left, 0.05, 0.2), 0.5 / std::sqrt(2.0), 0.01);  // channel for channel
  EXPECT_NEAR(Rms(centred.right, 0.05, 0.2), 0.5 / std::sqrt(2.0), 0.01);

  ASSERT_EQ(AUDIO_OK, channel.Stop());
  ASSERT_EQ(AUDIO_OK, audio.system->PlaySound(stereo, audio.effectsGroup, true, &channel));
  ASSERT_EQ(AUDIO_OK, channel.SetReverbProperties(0, 0.0f));
  ASSERT_EQ(AUDIO_OK, channel.SetPan(-1.0f));
  ASSERT_EQ(AUDIO_OK, channel.SetPaused(false));
  Stereo left = Render(0.2);
  EXPECT_NEAR(Rms(left.left, 0.05, 0.2), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_LT(Rms(left.right, 0.05, 0.2), 0.01);
  ASSERT_EQ(AUDIO_OK, stereo->Release());
}

TEST(AudioFailureTest, AMissingSoundFileIsReportedByNameAndEndsTheProgram) {
  const std::string musicOnly = MakeTempFolder("audio-missing");
  ASSERT_TRUE(WriteToneFile(musicOnly + kMusicFiles[MUSIC_MENU], 300, 0.2));
  ASSERT_TRUE(WriteToneFile(musicOnly + kMusicFiles[MUSIC_BATTLE], 300, 0.2));
  auto load = [&] {
    dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to stdout
    AudioSystem audio;
    audio.output.kind = AUDIO_OUTPUT_LOOPBACK;
    audio.resourceRoot = musicOnly;
    audio.Init();
  };
  EXPECT_EXIT(load(), ::testing::ExitedWithCode(255),
              "Audio error: \\(2\\) File not found\\. .*SFX/Level/Stingers/victory_stinger\\.ogg");
  std::error_code ec;
  fs::remove_all(musicOnly, ec);
}

TEST(AudioFailureTest, SoundIdOutsideTheBankIsACallerErrorNotAnIndex) {
  for (int id : {85, -2}) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          AudioSystem idle;  // the id is refused before anything is touched
          idle.PlayEffectAt(id, 0, 0);
        },
        ::testing::ExitedWithCode(255), "Audio error: \\(5\\) .*sound id");
  }
}

TEST(AudioOutputTest, WithoutASoundDeviceTheGamePlaysOnSilently) {
  AudioSystem audio;
  audio.resourceRoot = sRoot;
  audio.readGame = ReadTestView;
  audio.output.deviceName = "no such sound device";
  ::testing::internal::CaptureStdout();
  audio.Init();
  const std::string said = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ("No sound device could be opened: playing on without sound.\n", said);
  EXPECT_EQ(AUDIO_OUTPUT_SILENT, audio.system->Output());

  // Time passes for the silent output as for a sound card.
  audio.StartMusic(MUSIC_MENU);
  audio.PlayEffect(kBurst);
  audio.Update();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    audio.Update();
  }
  unsigned ms = 0;
  ASSERT_EQ(AUDIO_OK, audio.musicChannels[MUSIC_MENU].GetPosition(&ms));
  EXPECT_GT(ms, 150u);  // slack for a busy machine: one update mixes at most 0.25 s
  EXPECT_LT(ms, 450u);
  bool playing = true;
  audio.uiChannel.IsPlaying(&playing);
  EXPECT_FALSE(playing);  // the 0.1 s burst has ended
  audio.Release();
}

std::chrono::steady_clock::time_point sSteppedNow;
std::chrono::steady_clock::time_point SteppedNow() { return sSteppedNow; }

// A run without drawing updates far faster than 60 times a second, and
// unevenly: the silent output keeps time all the same, to within a period,
// and lives through it with the reverb's new settings fading in (OpenAL
// Soft 1.19's reverb, handed uneven counts of frames, overran its buffers).
TEST(AudioOutputTest, TheSilentOutputKeepsTimeThroughQuickUnevenUpdates) {
  AudioDevice::SetSilentClock(SteppedNow);
  AudioDevice* device = nullptr;
  ASSERT_EQ(AUDIO_OK, AudioDevice::Create(&device));
  AudioOutputOptions options;
  options.kind = AUDIO_OUTPUT_SILENT;
  ASSERT_EQ(AUDIO_OK, device->Init(16, options));
  const double rate = device->Rate();
  AudioSound* tone = nullptr;  // 2 s long
  ASSERT_EQ(AUDIO_OK, device->CreateSound((sRoot + kSoundFiles[kTone1k]).c_str(),
                                          AUDIO_MODE_DEFAULT, &tone));
  AudioChannel channel;
  ASSERT_EQ(AUDIO_OK, device->PlaySound(tone, nullptr, false, &channel));
  const AudioReverbProperties reverb{1700.0f, 8.0f,  12.0f, 5000.0f,  100.0f, 100.0f,
                                     100.0f,  250.0f, 0.0f, 20000.0f, 56.0f,  -19.5f};
  ASSERT_EQ(AUDIO_OK, device->SetReverbProperties(0, &reverb));
  // Steps in frames' time: uneven, some under a frame, none a sound card's.
  const double steps[] = {1, 20, 39, 127, 5, 0.5, 300, 64, 0.25, 1, 700, 3, 88};
  double frames = 0;
  for (int round = 0; round < 40; ++round) {
    for (double step : steps) {
      sSteppedNow += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(step / rate));
      frames += step;
      ASSERT_EQ(AUDIO_OK, device->Update());
    }
  }
  unsigned ms = 0;
  ASSERT_EQ(AUDIO_OK, channel.GetPosition(&ms));
  const double passed = frames / rate * 1000;  // about 1.2 s
  EXPECT_LE(ms, passed);
  EXPECT_GT(ms, passed - 30);  // a period is 23 ms
  device->Release();
  AudioDevice::SetSilentClock(nullptr);
}

// Start-up opens the output ahead and builds its context on a worker while
// the window opens: the Init that follows takes it, with the same outcome
// as if it had opened it itself (its notice printed once, by Init, where the
// console has always had it), and plays on it; an Init asked for other values opens its own instead.
TEST(AudioOutputTest, AnOutputOpenedAheadIsTheOneInitTakes) {
  const std::string notice = "No sound device could be opened: playing on without sound.\n";
  struct Case {
    const char* name;
    AudioOutput kind;
    const char* deviceName;
    int aheadChannels;
    AudioOutput expected;
    bool notice;
  };
  const Case cases[] = {
      {"loopback", AUDIO_OUTPUT_LOOPBACK, nullptr, 16, AUDIO_OUTPUT_LOOPBACK, false},
      {"no sound device", AUDIO_OUTPUT_DEFAULT, "no such sound device", 16, AUDIO_OUTPUT_SILENT,
       true},
      {"other channel count", AUDIO_OUTPUT_LOOPBACK, nullptr, 8, AUDIO_OUTPUT_LOOPBACK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioOutputOptions options;
    options.kind = c.kind;
    options.deviceName = c.deviceName;
    ::testing::internal::CaptureStdout();
    AudioDevice::InitAhead(c.aheadChannels, options);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());

    AudioDevice* device = nullptr;
    ASSERT_EQ(AUDIO_OK, AudioDevice::Create(&device));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(AUDIO_OK, device->Init(16, options));
    EXPECT_EQ(c.notice ? notice : "", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(c.expected, device->Output());

    // The context made on the worker is the one this thread plays on.
    AudioSound* tone = nullptr;
    ASSERT_EQ(AUDIO_OK, device->CreateSound((sRoot + kSoundFiles[kTone1k]).c_str(),
                                            AUDIO_MODE_DEFAULT, &tone));
    ASSERT_EQ(AUDIO_OK, device->PlaySound(tone, nullptr, false, nullptr));
    if (c.expected == AUDIO_OUTPUT_LOOPBACK) {
      std::vector<float> buf(2 * kFrameSamples);
      ASSERT_EQ(AUDIO_OK, device->RenderLoopback(buf.data(), kFrameSamples));
      double sum = 0;
      for (size_t i = 0; i < buf.size(); i += 2) sum += (double)buf[i] * buf[i];
      EXPECT_GT(std::sqrt(sum / kFrameSamples), 0.1);
    }
    EXPECT_EQ(1, device->ChannelsPlaying());
    ASSERT_EQ(AUDIO_OK, tone->Release());
    ASSERT_EQ(AUDIO_OK, device->Release());
  }
}

TEST(AudioBankTest, TheGeneratedBankLoads) {
  const std::string root = std::string(VEXMIRE_BINARY_DIR) + "/Resources/";
  if (!fs::exists(root + kMusicFiles[MUSIC_BATTLE]) || !fs::exists(root + kSoundFiles[SOUND_COUNT - 1]))
    GTEST_SKIP() << "sound files not generated in " << root;
  AudioSystem audio;
  audio.resourceRoot = root;
  audio.output.kind = AUDIO_OUTPUT_LOOPBACK;
  audio.Init();
  unsigned frames = 0;
  ASSERT_EQ(AUDIO_OK, audio.music[MUSIC_BATTLE]->GetLength(&frames));
  EXPECT_GE(frames, kBattleLoopEnd);
  for (AudioSound* s : audio.sounds) EXPECT_NE(nullptr, s);

  // Its battle track wraps at the loop end too.
  AudioChannel& battle = audio.musicChannels[MUSIC_BATTLE];
  const int rate = audio.music[MUSIC_BATTLE]->Rate();
  ASSERT_EQ(AUDIO_OK, battle.SetPosition((unsigned)((kBattleLoopEnd + 1) * 1000.0 / rate - 100)));
  ASSERT_EQ(AUDIO_OK, battle.SetPaused(false));
  std::vector<float> buf(2 * kFrameSamples);
  for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
    ASSERT_EQ(AUDIO_OK, audio.system->RenderLoopback(buf.data(), kFrameSamples));
    audio.Update();
  }
  unsigned ms = 0;
  ASSERT_EQ(AUDIO_OK, battle.GetPosition(&ms));
  EXPECT_NEAR(ms, kBattleLoopStart * 1000.0 / rate + 200, 25);
  audio.Release();
}

}  // namespace
