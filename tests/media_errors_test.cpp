// Damaged media files are reported with their own file name at the moment
// the damage is found (the image half lives with the renderer's tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/AudioDevice.h"
#include "support/FileText.h"
#include "support/OggTestFiles.h"

namespace fs = std::filesystem;

namespace {

// A music track whose headers are sound but whose audio pages are garbage:
// it opens, and fails once the stream seeks or decodes.
TEST(MediaErrors, ADamagedMusicFileIsNamedWhenItFails) {
  const std::string dir = MakeTempFolder("damaged-music");
  const std::string track = dir + "Music/menu_track.ogg";
  ASSERT_TRUE(WriteToneFile(track, 440, 3.0));
  std::string data = ReadAll(track);
  ASSERT_GT(data.size(), 8000u);
  for (size_t i = 4000; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::ofstream(track, std::ios::binary | std::ios::trunc) << data;

  AudioDevice* device = nullptr;
  ASSERT_EQ(AUDIO_OK, AudioDevice::Create(&device));
  AudioOutputOptions output;
  output.kind = AUDIO_OUTPUT_LOOPBACK;
  ASSERT_EQ(AUDIO_OK, device->Init(8, output));
  AudioSound* sound = nullptr;
  ASSERT_EQ(AUDIO_OK, device->CreateStream(track.c_str(), AUDIO_MODE_LOOP, &sound));
  AudioChannel channel;
  const AudioResult r = device->PlaySound(sound, nullptr, false, &channel);
  EXPECT_EQ(r, AUDIO_ERR_FILE_BAD);
  EXPECT_NE(std::string(AudioResultText(r)).find(track), std::string::npos) << AudioResultText(r);
  sound->Release();
  device->Release();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
