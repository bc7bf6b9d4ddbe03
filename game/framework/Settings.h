// The player's settings: volumes, mutes, full screen and the window size,
// kept in a small "key = value" file under the XDG config folder
// ($XDG_CONFIG_HOME/vexmire/, else ~/.config/vexmire/; in the browser the
// profile folder kept in IndexedDB). Profiles are a separate matter.
//
// Start-up reads the file once: a missing file gives the defaults; a
// damaged or unreadable one gives the defaults and one console line naming
// it, never a stop. From then on the file is written (through a temporary
// file renamed over it) whenever a setting changes; a folder that cannot be
// written is reported once and play goes on.
#ifndef VEXMIRE_SETTINGS_H
#define VEXMIRE_SETTINGS_H

#include <cstdint>
#include <string>

struct GameSettings {
  float musicVolume = 1.0f;    // 0, 0.2 .. 1
  float effectsVolume = 1.0f;
  bool musicMuted = false;     // as the options' toggles show it
  bool effectsMuted = false;
  bool fullScreen = true;
  int32_t windowWidth = 0;     // the windowed size; 0 x 0: the first size that fits
  int32_t windowHeight = 0;

  bool operator==(const GameSettings& o) const;
  bool operator!=(const GameSettings& o) const { return !(*this == o); }
};

// The folder and the file.
std::string SettingsFolder();
std::string SettingsPath();

std::string FormatSettings(const GameSettings& settings);
// Reads text over the defaults. False when it is damaged (a line that is no
// "key = value", a known key with a bad value); unknown keys are skipped so
// a newer game's file still reads.
bool ParseSettings(const std::string& text, GameSettings* settings);
// The settings in path, or the defaults (with one line on standard output
// for a damaged or unreadable file).
GameSettings ReadSettingsFile(const std::string& path);
// Writes path through a temporary file renamed over it, making the folder
// first. False (with the reason in error) when it cannot.
bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string* error);

// The game's side, once the window and the audio are up: applies the file's
// settings (the audio's volumes and mutes, the window size, and full screen
// unless the run asked for a window) and from then on keeps the file in
// step through KeepSettings, which the frame loops call every frame.
void StartSettings(bool windowedRun);
void KeepSettings();
// Back to no file: KeepSettings does nothing again.
void StopSettings();

#endif
