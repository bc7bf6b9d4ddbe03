#include "framework/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "QNSystem.h"
#include "framework/FileReplace.h"
#include "framework/UserFolders.h"
#include "audio/AudioSystem.h"

namespace {

constexpr char kFileName[] = "settings.txt";

bool Differ(float a, float b) { return std::fabs(a - b) > 0.0001f; }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A volume is one of the options' six steps.
bool ReadVolume(const std::string& v, float* out) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (end == v.c_str() || *end || !(d >= 0.0 && d <= 1.0)) return false;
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
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str() || *end || n < 0 || n > 32768) return false;
  *out = static_cast<int32_t>(n);
  return true;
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
                "# Vexmire! settings, written by the game.\n"
                "music_volume = %.1f\n"
                "effects_volume = %.1f\n"
                "music_muted = %d\n"
                "effects_muted = %d\n"
                "full_screen = %d\n"
                "window_width = %d\n"
                "window_height = %d\n",
                s.musicVolume, s.effectsVolume, s.musicMuted ? 1 : 0, s.effectsMuted ? 1 : 0,
                s.fullScreen ? 1 : 0, s.windowWidth, s.windowHeight);
  return text;
}

bool ParseSettings(const std::string& text, GameSettings* out) {
  GameSettings s = *out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    bool ok = true;
    if (key == "music_volume") ok = ReadVolume(value, &s.musicVolume);
    else if (key == "effects_volume") ok = ReadVolume(value, &s.effectsVolume);
    else if (key == "music_muted") ok = ReadFlag(value, &s.musicMuted);
    else if (key == "effects_muted") ok = ReadFlag(value, &s.effectsMuted);
    else if (key == "full_screen") ok = ReadFlag(value, &s.fullScreen);
    else if (key == "window_width") ok = ReadSize(value, &s.windowWidth);
    else if (key == "window_height") ok = ReadSize(value, &s.windowHeight);
    if (!ok) return false;
  }
  *out = s;
  return true;
}

GameSettings ReadSettingsFile(const std::string& path) {
  GameSettings settings;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return settings;  // none yet
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EIO);
    std::printf("Settings file \"%s\" cannot be read (%s); using the default settings\n",
                path.c_str(), std::strerror(err));
    return settings;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad() || !ParseSettings(text.str(), &settings)) {
    std::printf("Settings file \"%s\" is damaged; using the default settings\n", path.c_str());
    return GameSettings();
  }
  return settings;
}

bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string* error) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) QNSysMakeFolders(path.substr(0, slash).c_str());
  const std::string text = FormatSettings(settings);
  int err = 0;
  if (ReplaceFileContents(path, text, ".XXXXXX", &err)) return true;
  *error = std::strerror(err ? err : ENOSPC);
  return false;
}

void StartSettings(bool windowedRun) {
  sSaved = ReadSettingsFile(SettingsPath());
  sReportedWriteFailure = false;
  if (gAudio) {
    gAudio->musicVolume = sSaved.musicVolume;
    gAudio->effectsVolume = sSaved.effectsVolume;
    gAudio->musicMuted = sSaved.musicMuted;
    gAudio->effectsMuted = sSaved.effectsMuted;
    // The groups follow what the toggles show.
    SetGroup(gAudio->musicGroup, sSaved.musicVolume, sSaved.musicMuted);
    SetGroup(gAudio->effectsGroup, sSaved.effectsVolume, sSaved.effectsMuted);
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
