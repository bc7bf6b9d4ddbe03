// Sounds asked for before they are ready: an effect whose file is still
// decoding or still on its way plays once it is ready, unless it came too
// late for its moment; a music stream waits however long it takes. Missing
// files are still reported when the sound is created.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/VorbisFile.h"
#include "support/OggTestFiles.h"

namespace {

constexpr int kRate = 44100;

std::set<std::string> sArriving;
bool Arriving(const char* path) { return sArriving.count(path) > 0; }

class AudioPendingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTempFolder("audio-pending");
    tone = folder + "tone.ogg";
    music = folder + "music.ogg";
    ASSERT_TRUE(WriteToneFile(tone, 1000, 1.0));
    ASSERT_TRUE(WriteToneFile(music, 500, 3.0, 0.5f, 2));
    ASSERT_EQ(AUDIO_OK, AudioDevice::Create(&device));
    AudioOutputOptions out;
    out.kind = AUDIO_OUTPUT_LOOPBACK;
    out.rate = kRate;
    ASSERT_EQ(AUDIO_OK, device->Init(16, out));
    ASSERT_EQ(AUDIO_OK, device->CreateGroup(&group));
    AudioDevice::SetFileArriving(Arriving);
  }
  void TearDown() override {
    AudioDevice::SetFileArriving(nullptr);
    sArriving.clear();
    DecodeVorbisFilesAheadEnd();
    device->Release();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // RMS of the left channel over `seconds` of output, updating a frame at a time.
  double RenderRms(double seconds) {
    std::vector<float> buf(2 * (kRate / 60));
    double sum = 0;
    long n = 0;
    for (int f = (int)std::lround(seconds * 60); f > 0; --f) {
      EXPECT_EQ(AUDIO_OK, device->RenderLoopback(buf.data(), kRate / 60));
      for (size_t i = 0; i < buf.size(); i += 2, ++n) sum += (double)buf[i] * buf[i];
      EXPECT_EQ(AUDIO_OK, device->Update());
    }
    return n ? std::sqrt(sum / (double)n) : 0.0;
  }
  bool Playing(const AudioChannel& channel) {
    bool playing = false;
    return channel.IsPlaying(&playing) == AUDIO_OK && playing;
  }

  std::string folder, tone, music;
  AudioDevice* device = nullptr;
  AudioGroup* group = nullptr;
};

TEST_F(AudioPendingTest, AnEffectAskedForEarlyPlaysWhenReadyUnlessItCameTooLate) {
  struct Case {
    double waitSeconds;
    bool plays;
  };
  const Case cases[] = {{0.0, true}, {AudioDevice::kLateEffectSeconds + 0.2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitSeconds);
    sArriving = {tone};
    AudioSound* sound = nullptr;
    ASSERT_EQ(AUDIO_OK, device->CreateSound(tone.c_str(), AUDIO_MODE_DEFAULT, &sound));
    EXPECT_TRUE(sound->Pending());
    AudioChannel channel;
    ASSERT_EQ(AUDIO_OK, device->PlaySound(sound, group, false, &channel));
    EXPECT_TRUE(Playing(channel));  // waiting counts as under way
    EXPECT_LT(RenderRms(0.1), 0.001);
    std::this_thread::sleep_for(std::chrono::duration<double>(c.waitSeconds));
    sArriving.clear();
    ASSERT_EQ(AUDIO_OK, device->Update());
    EXPECT_FALSE(sound->Pending());
    EXPECT_EQ(c.plays, Playing(channel));
    if (c.plays)
      EXPECT_GT(RenderRms(0.2), 0.2);
    else
      EXPECT_LT(RenderRms(0.2), 0.001);
    ASSERT_EQ(AUDIO_OK, sound->Release());
  }
}

TEST_F(AudioPendingTest, AStreamWaitsForItsFileAndKeepsItsLoopPoints) {
  sArriving = {music};
  AudioSound* stream = nullptr;
  ASSERT_EQ(AUDIO_OK, device->CreateStream(music.c_str(), AUDIO_MODE_LOOP, &stream));
  EXPECT_TRUE(stream->Pending());
  AudioChannel channel;
  ASSERT_EQ(AUDIO_OK, device->PlaySound(stream, group, true, &channel));
  ASSERT_EQ(AUDIO_OK, channel.SetLoopPoints(kRate / 2, kRate));
  unsigned ms = 1;
  ASSERT_EQ(AUDIO_OK, channel.GetPosition(&ms));
  EXPECT_EQ(0u, ms);
  ASSERT_EQ(AUDIO_OK, channel.SetPaused(false));
  std::this_thread::sleep_for(std::chrono::duration<double>(AudioDevice::kLateEffectSeconds + 0.2));
  EXPECT_LT(RenderRms(0.1), 0.001);
  sArriving.clear();
  EXPECT_GT(RenderRms(1.5), 0.1);  // the music is never dropped for being late
  ASSERT_EQ(AUDIO_OK, channel.GetPosition(&ms));
  // 1.5 s played from the start with the loop 0.5 .. 1 s: inside the loop.
  EXPECT_GE(ms, 480u);
  EXPECT_LE(ms, 1020u);
}

// A stream opened later (the music at the game's start) is only checked
// when it is created: a missing file is reported then; it is opened by the
// first update after a channel asks to play it, which reports a broken
// file, and a sound one plays from that update on.
TEST_F(AudioPendingTest, AStreamOpenedLaterOpensOnceAChannelPlaysIt) {
  const std::string missing = folder + "missing.ogg", broken = folder + "broken.ogg";
  std::FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  std::fputs("not an ogg file at all", f);
  std::fclose(f);
  struct Case {
    const std::string* path;
    AudioResult created;
    AudioResult updated;
  };
  const Case cases[] = {{&missing, AUDIO_ERR_FILE_NOT_FOUND, AUDIO_OK},
                        {&broken, AUDIO_OK, AUDIO_ERR_FILE_BAD},
                        {&music, AUDIO_OK, AUDIO_OK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.path);
    AudioSound* stream = nullptr;
    ASSERT_EQ(c.created, device->CreateStream(c.path->c_str(), AUDIO_MODE_LOOP, &stream, true));
    if (c.created != AUDIO_OK) {
      EXPECT_NE(nullptr, std::strstr(AudioResultText(c.created), c.path->c_str()));
      continue;
    }
    EXPECT_TRUE(stream->Pending());
    AudioChannel channel;
    ASSERT_EQ(AUDIO_OK, device->PlaySound(stream, group, true, &channel));
    ASSERT_EQ(AUDIO_OK, device->Update());
    EXPECT_TRUE(stream->Pending());  // paused: nobody asked to hear it yet
    ASSERT_EQ(AUDIO_OK, channel.SetPaused(false));
    const AudioResult updated = device->Update();
    EXPECT_EQ(c.updated, updated);
    if (updated != AUDIO_OK) {
      EXPECT_NE(nullptr, std::strstr(AudioResultText(updated), c.path->c_str()));
    } else {
      EXPECT_FALSE(stream->Pending());
      EXPECT_GT(RenderRms(0.5), 0.1);
    }
    ASSERT_EQ(AUDIO_OK, stream->Release());
  }
}

TEST_F(AudioPendingTest, AnEffectDecodedAheadIsPendingUntilItsWorkerIsDone) {
  DecodeVorbisFilesAhead({tone});
  AudioSound* sound = nullptr;
  ASSERT_EQ(AUDIO_OK, device->CreateSound(tone.c_str(), AUDIO_MODE_DEFAULT, &sound));
  const auto start = std::chrono::steady_clock::now();
  while (sound->Pending() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(AUDIO_OK, device->Update());
  }
  ASSERT_FALSE(sound->Pending());
  unsigned frames = 0;
  ASSERT_EQ(AUDIO_OK, sound->GetLength(&frames));
  EXPECT_EQ((unsigned)kRate, frames);
  ASSERT_EQ(AUDIO_OK, device->PlaySound(sound, group, false, nullptr));
  EXPECT_GT(RenderRms(0.2), 0.2);
}

TEST_F(AudioPendingTest, MissingAndBrokenFilesAreStillReported) {
  const std::string missing = folder + "missing.ogg", broken = folder + "broken.ogg";
  std::FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  std::fputs("not an ogg file at all", f);
  std::fclose(f);
  DecodeVorbisFilesAhead({missing, broken});
  AudioSound* sound = nullptr;
  // Missing: at once, as an undecoded load would say it.
  EXPECT_EQ(AUDIO_ERR_FILE_NOT_FOUND, device->CreateSound(missing.c_str(), AUDIO_MODE_DEFAULT, &sound));
  EXPECT_NE(nullptr, std::strstr(AudioResultText(AUDIO_ERR_FILE_NOT_FOUND), "missing.ogg"));
  // Broken: when it is created if its decoding is already done, else when
  // the update readies it.
  AudioResult result = device->CreateSound(broken.c_str(), AUDIO_MODE_DEFAULT, &sound);
  const auto start = std::chrono::steady_clock::now();
  while (result == AUDIO_OK && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    result = device->Update();
  }
  EXPECT_EQ(AUDIO_ERR_FILE_BAD, result);
  EXPECT_NE(nullptr, std::strstr(AudioResultText(AUDIO_ERR_FILE_BAD), "broken.ogg"));
}

}  // namespace
