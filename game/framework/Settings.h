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
// The smallest window a file may ask for: the game's picture stays legible.
constexpr int32_t kSmallestWindowWidth = 320;
constexpr int32_t kSmallestWindowHeight = 160;

// Reads text over *settings, line by line. A damaged line (no "key =
// value", a key that is no word of lower-case letters, digits and
// underscores, a known key with a value in a form the game never writes)
// puts that value back to its default and the others read on: false, with
// the number of the first damaged line in *damagedLine. Unknown keys are
// skipped so a newer game's file still reads; an editor's UTF-8 byte-order
// mark is skipped too.
bool ParseSettings(const std::string& text, GameSettings* settings, int* damagedLine = nullptr);
// Raises a window size below the smallest to it (each side); true when it
// did. 0 x 0 (the first size that fits) stays.
bool RaiseToSmallestWindow(GameSettings* settings);
// The settings in path, or the defaults: a missing file silently; one that
// is not a regular file, is over 64 KB or cannot be read with one line on
// standard output; a damaged one with one line naming its first damaged
// line, the rest read; a window below the smallest raised with one line.
GameSettings ReadSettingsFile(const std::string& path);
// Removes the temporary files of settings writes cut short (a killed game)
// from folder; files of the player's own stay.
void RemoveStaleSettingsFiles(const std::string& folder);
// Writes path through a temporary file renamed over it, making the folder
// first. False (with the reason in error) when it cannot.
bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string* error);

// The game's side, once the window and the audio are up: clears what killed
// writes left, applies the file's settings (the audio's volumes and mutes,
// the window size, and full screen unless the run asked for a window) and
// from then on keeps the file in step through KeepSettings, which the frame
// loops call every frame. A saved mute mutes its group only above volume 0:
// at 0 the flag is the row's display of the silence (the volume steps set
// it without muting), so a step up plays what the row then shows.
void StartSettings(bool windowedRun);
void KeepSettings();
// Back to no file: KeepSettings does nothing again.
void StopSettings();

#endif
