#include "framework/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "QNSystem.h"
#include "framework/FileReplace.h"
#include "framework/UserFile.h"
#include "framework/UserFolders.h"
#include "audio/AudioSystem.h"

namespace {

constexpr char kFileName[] = "settings.txt";
// Temporary files: the file's name, ".saving-" and mkstemp's six letters or
// digits, as the profiles' are. Older games wrote the name, "." and the six.
constexpr char kTempMark[] = ".saving-";
constexpr char kTempSuffix[] = ".saving-XXXXXX";
constexpr char kOlderTempMark[] = ".";
constexpr char kFirstLine[] = "# Vexmire! settings, written by the game.\n";

bool Differ(float a, float b) { return std::fabs(a - b) > 0.0001f; }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Values are read only in the forms the game writes, so a stray character
// ("0.", "1e0", "+3") is damage, not a guess.
bool AllDigits(const std::string& v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// A volume (digits, a point and digits) is one of the options' six steps.
bool ReadVolume(const std::string& v, float* out) {
  const size_t point = v.find('.');
  if (!AllDigits(v.substr(0, point))) return false;
  if (point != std::string::npos && !AllDigits(v.substr(point + 1))) return false;
  const double d = std::strtod(v.c_str(), nullptr);
  if (!(d >= 0.0 && d <= 1.0)) return false;
  *out = static_cast<float>(std::lround(d * 5.0)) * 0.2f;
  if (*out > 1.0f) *out = 1.0f;
  return true;
}

bool ReadFlag(const std::string& v, bool* out) {
  if (v != "0" && v != "1") return false;
  *out = v == "1";
  return true;
}

bool ReadSize(const std::string& v, int32_t* out) {
  if (!AllDigits(v) || v.size() > 5) return false;
  const long n = std::strtol(v.c_str(), nullptr, 10);
  if (n > 32768) return false;
  *out = static_cast<int32_t>(n);
  return true;
}

// A key is a word of lower-case letters, digits and underscores; anything
// else (binary junk before an "=") is damage, not a newer game's key.
bool IsKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A value as read, or (false) the default when it does not read.
template <typename T>
bool ReadOrDefault(bool (*read)(const std::string&, T*), const std::string& value, T* field,
                   T fallback) {
  if (read(value, field)) return true;
  *field = fallback;
  return false;
}

// Reads one "key = value" line into s; false when it is damaged, after
// putting a known key's value back to its default.
bool ReadLine(const std::string& line, GameSettings* s) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = Trim(line.substr(0, eq));
  const std::string v = Trim(line.substr(eq + 1));
  if (!IsKey(key)) return false;
  const GameSettings d;
  if (key == "music_volume") return ReadOrDefault(ReadVolume, v, &s->musicVolume, d.musicVolume);
  if (key == "effects_volume")
    return ReadOrDefault(ReadVolume, v, &s->effectsVolume, d.effectsVolume);
  if (key == "music_muted") return ReadOrDefault(ReadFlag, v, &s->musicMuted, d.musicMuted);
  if (key == "effects_muted") return ReadOrDefault(ReadFlag, v, &s->effectsMuted, d.effectsMuted);
  if (key == "full_screen") return ReadOrDefault(ReadFlag, v, &s->fullScreen, d.fullScreen);
  if (key == "window_width") return ReadOrDefault(ReadSize, v, &s->windowWidth, d.windowWidth);
  if (key == "window_height") return ReadOrDefault(ReadSize, v, &s->windowHeight, d.windowHeight);
  return true;  // a newer game's key
}

// ---- the running game's side ----

bool sKeeping = false;
GameSettings sSaved;        // what the file holds (or would, had it been written)
bool sSeenFullScreen = false;
int32_t sSeenWidth = 0, sSeenHeight = 0;
bool sReportedWriteFailure = false;

void SetGroup(AudioGroup* group, float volume, bool muted) {
  if (!group) return;
  AudioSystem::CheckFmodResult(group->SetVolume(volume));
  AudioSystem::CheckFmodResult(group->SetMute(muted));
}

}  // namespace

bool GameSettings::operator==(const GameSettings& o) const {
  return !Differ(musicVolume, o.musicVolume) && !Differ(effectsVolume, o.effectsVolume) &&
         musicMuted == o.musicMuted && effectsMuted == o.effectsMuted &&
         fullScreen == o.fullScreen && windowWidth == o.windowWidth &&
         windowHeight == o.windowHeight;
}

std::string SettingsFolder() {
#ifdef __EMSCRIPTEN__
  // The folder the page keeps in IndexedDB, beside the profiles.
  return "/home/web_user/Vexmire!";
#else
  const char* home = std::getenv("HOME");
  return XdgBaseFolder("XDG_CONFIG_HOME", ".config", home && *home ? home : ".") + "/vexmire";
#endif
}

std::string SettingsPath() { return SettingsFolder() + "/" + kFileName; }

std::string FormatSettings(const GameSettings& s) {
  char text[512];
  std::snprintf(text, sizeof(text),
                "%s"
                "music_volume = %.1f\n"
                "effects_volume = %.1f\n"
                "music_muted = %d\n"
                "effects_muted = %d\n"
                "full_screen = %d\n"
                "window_width = %d\n"
                "window_height = %d\n",
                kFirstLine, s.musicVolume, s.effectsVolume, s.musicMuted ? 1 : 0,
                s.effectsMuted ? 1 : 0, s.fullScreen ? 1 : 0, s.windowWidth, s.windowHeight);
  return text;
}

bool ParseSettings(const std::string& text, GameSettings* out, int* damagedLine) {
  GameSettings s = *out;
  std::istringstream lines(text);
  std::string line;
  int number = 0, firstDamaged = 0;
  while (std::getline(lines, line)) {
    ++number;
    // An editor's UTF-8 byte-order mark is no part of the first key.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (!ReadLine(line, &s) && !firstDamaged) firstDamaged = number;
  }
  *out = s;
  if (damagedLine) *damagedLine = firstDamaged;
  return firstDamaged == 0;
}

bool RaiseToSmallestWindow(GameSettings* s) {
  // 0 x 0 asks for the first size that fits; a size with one 0 is ignored.
  if (s->windowWidth <= 0 || s->windowHeight <= 0) return false;
  if (s->windowWidth >= kSmallestWindowWidth && s->windowHeight >= kSmallestWindowHeight)
    return false;
  s->windowWidth = std::max(s->windowWidth, kSmallestWindowWidth);
  s->windowHeight = std::max(s->windowHeight, kSmallestWindowHeight);
  return true;
}

GameSettings ReadSettingsFile(const std::string& path) {
  GameSettings settings;
  std::string text, why;
  const QNFileStatus status = ReadUserFile(path, kSettingsFileBound, &text, &why);
  if (status == QN_FILE_MISSING) return settings;  // none yet
  if (status != QN_FILE_OK) {
    std::printf("Settings file \"%s\" cannot be read (%s); using the default settings\n",
                path.c_str(), why.c_str());
    return settings;
  }
  int damaged = 0;
  if (!ParseSettings(text, &settings, &damaged)) {
    std::printf(
        "Settings file \"%s\" is damaged at line %d; using the default for what it cannot read\n",
        path.c_str(), damaged);
  }
  const int32_t w = settings.windowWidth, h = settings.windowHeight;
  if (RaiseToSmallestWindow(&settings)) {
    std::printf(
        "Settings file \"%s\" asks for a window of %d x %d, below the smallest, %d x %d; "
        "using %d x %d\n",
        path.c_str(), w, h, kSmallestWindowWidth, kSmallestWindowHeight, settings.windowWidth,
        settings.windowHeight);
  }
  return settings;
}

bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string* error) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) QNSysMakeFolders(path.substr(0, slash).c_str());
  const std::string text = FormatSettings(settings);
  int err = 0;
  if (ReplaceFileContents(path, text, kTempSuffix, &err)) return true;
  *error = std::strerror(err ? err : ENOSPC);
  return false;
}

void RemoveStaleSettingsFiles(const std::string& folder) {
  RemoveStaleTempFiles(folder, {kFileName}, kTempMark, kFirstLine);
  RemoveStaleTempFiles(folder, {kFileName}, kOlderTempMark, kFirstLine);
}

void StartSettings(bool windowedRun) {
  RemoveStaleSettingsFiles(SettingsFolder());
  sSaved = ReadSettingsFile(SettingsPath());
  sReportedWriteFailure = false;
  if (gAudio) {
    gAudio->musicVolume = sSaved.musicVolume;
    gAudio->effectsVolume = sSaved.effectsVolume;
    gAudio->musicMuted = sSaved.musicMuted;
    gAudio->effectsMuted = sSaved.effectsMuted;
    // The groups follow what the rows show: a toggle's mute, or at volume 0
    // the silence the row shows as muted, which no toggle made.
    SetGroup(gAudio->musicGroup, sSaved.musicVolume,
             sSaved.musicMuted && sSaved.musicVolume > 0.0f);
    SetGroup(gAudio->effectsGroup, sSaved.effectsVolume,
             sSaved.effectsMuted && sSaved.effectsVolume > 0.0f);
  }
  if (sSaved.windowWidth > 0 && sSaved.windowHeight > 0)
    QNSysSetWindowedSize(sSaved.windowWidth, sSaved.windowHeight);
  if (!windowedRun && sSaved.fullScreen) QNToogleFullScreen(true);
  // A run asked for a window (a test, a developer) does not change the
  // player's choice; only switching does.
  sSeenFullScreen = gFullScreen;
  QNSysGetWindowedSize(&sSeenWidth, &sSeenHeight);
  sKeeping = true;
}

void KeepSettings() {
  if (!sKeeping) return;
  GameSettings now = sSaved;
  if (gAudio) {
    now.musicVolume = gAudio->musicVolume;
    now.effectsVolume = gAudio->effectsVolume;
    now.musicMuted = gAudio->musicMuted;
    now.effectsMuted = gAudio->effectsMuted;
  }
  if (gFullScreen != sSeenFullScreen) {
    sSeenFullScreen = gFullScreen;
    now.fullScreen = gFullScreen;
  }
  int32_t w = 0, h = 0;
  QNSysGetWindowedSize(&w, &h);
  if (w != sSeenWidth || h != sSeenHeight) {
    sSeenWidth = w;
    sSeenHeight = h;
    now.windowWidth = w;
    now.windowHeight = h;
    RaiseToSmallestWindow(&now);
  }
  if (now == sSaved) return;
  sSaved = now;
  std::string error;
  if (!WriteSettingsFile(SettingsPath(), now, &error) && !sReportedWriteFailure) {
    sReportedWriteFailure = true;
    std::printf("Settings cannot be saved to \"%s\" (%s); they last until the game ends\n",
                SettingsPath().c_str(), error.c_str());
  }
}

void StopSettings() { sKeeping = false; }
