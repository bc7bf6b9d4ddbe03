// Small Ogg Vorbis files made on the fly, so the audio tests and the load
// benchmark need no recorded sound.
#ifndef TESTS_SUPPORT_OGG_TEST_FILES_H
#define TESTS_SUPPORT_OGG_TEST_FILES_H

#include <functional>
#include <string>

// Encodes `frames` frames produced by `sample(frame, channel)` (values in
// -1..1) to `path`, creating missing folders. Returns false on any failure.
bool WriteOggFile(const std::string& path, long frames, int channels, int rate,
                  const std::function<float(long frame, int channel)>& sample,
                  float quality = 0.3f);

// A sine of `hz` at `amplitude` for `seconds` (mono unless told otherwise).
bool WriteToneFile(const std::string& path, double hz, double seconds, float amplitude = 0.5f,
                   int channels = 1, int rate = 44100);

// Every file of the game's sound bank under `root` (which ends in '/'):
// effects are short tones, the menu track a few seconds long, the battle
// track just long enough for its loop region. Returns false on failure.
bool WriteSyntheticBank(const std::string& root, double effectSeconds = 0.5);

// A fresh, empty folder under the system's temporary folder, ending in '/'.
std::string MakeTempFolder(const std::string& tag);

#endif
