// Start-up cost of the sound bank: AudioSystem::Init (device, 85 effects
// decoded whole, two music streams opened, reverb) and Release.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "audio/AudioSystem.h"
#include "support/OggTestFiles.h"

namespace fs = std::filesystem;

namespace {

// The generated bank of the build tree when it exists (<build>/bench/.. ),
// otherwise a synthetic one of similar sizes: effects of 0.05 to 2 s, a
// two-minute stereo menu track and a battle track as long as its loop end.
std::string BankRoot() {
  static std::string root;
  if (!root.empty()) return root;
  char exe[4096] = {};
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    fs::path built = fs::path(std::string(exe, (size_t)n)).parent_path().parent_path() / "Resources";
    if (fs::exists(built / kMusicFiles[MUSIC_BATTLE]) &&
        fs::exists(built / kSoundFiles[SOUND_COUNT - 1])) {
      root = built.string() + "/";
      return root;
    }
  }
  root = MakeTempFolder("audio-bench");
  for (int id = 0; id < SOUND_COUNT; ++id) {
    const double seconds = 0.05 + 1.95 * ((id * 37) % SOUND_COUNT) / (double)SOUND_COUNT;
    WriteToneFile(root + kSoundFiles[id], 220.0 + id, seconds);
  }
  WriteToneFile(root + kMusicFiles[MUSIC_MENU], 330.0, 120.0, 0.5f, 2);
  WriteOggFile(root + kMusicFiles[MUSIC_BATTLE], (long)kBattleLoopEnd + 1, 2, 44100,
               [](long i, int c) { return 0.3f * (float)std::sin(0.05 * (double)i + c); }, -0.1f);
  return root;
}

void BM_LoadWholeBank(benchmark::State& state) {
  const std::string root = BankRoot();
  for (auto _ : state) {
    AudioSystem audio;
    audio.resourceRoot = root;
    audio.output.kind = AUDIO_OUTPUT_LOOPBACK;
    audio.Init();
    audio.Release();
  }
  state.SetLabel(root.find("audio-bench") != std::string::npos ? "synthetic bank" : "generated bank");
}
BENCHMARK(BM_LoadWholeBank)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The files alone, on an output opened once: decoding the 84 samples and
// opening the three streams, without the device start.
void BM_LoadSoundFilesOnly(benchmark::State& state) {
  const std::string root = BankRoot();
  AudioDevice* device = nullptr;
  AudioDevice::Create(&device);
  AudioOutputOptions output;
  output.kind = AUDIO_OUTPUT_LOOPBACK;
  if (device->Init(256, output) != AUDIO_OK) {
    state.SkipWithError("no loopback output");
    device->Release();
    return;
  }
  AudioSound* sounds[SOUND_COUNT + MUSIC_COUNT] = {};
  for (auto _ : state) {
    for (int t = 0; t < MUSIC_COUNT; ++t)
      device->CreateStream((root + kMusicFiles[t]).c_str(), AUDIO_MODE_LOOP, &sounds[SOUND_COUNT + t]);
    for (int id = 0; id < SOUND_COUNT; ++id) {
      const std::string path = root + kSoundFiles[id];
      if (id == SND_TOWER_FIRE)
        device->CreateStream(path.c_str(), AUDIO_MODE_LOOP, &sounds[id]);
      else
        device->CreateSound(path.c_str(), AUDIO_MODE_DEFAULT, &sounds[id]);
    }
    for (AudioSound*& s : sounds) {
      if (s) s->Release();
      s = nullptr;
    }
  }
  device->Release();
}
BENCHMARK(BM_LoadSoundFilesOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
