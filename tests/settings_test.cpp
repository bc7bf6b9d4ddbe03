// The settings file: where it lives, what reads as damaged, the defaults a
// missing, damaged or unreadable file gives (with its one console line),
// and writes that replace the file whole or fail without harm.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>

#include "framework/Settings.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vexmire-settings-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "vexmire" / "settings.txt").string();
  }
  void TearDown() override {
    chmod((dir_ / "vexmire").c_str(), 0755);
    fs::remove_all(dir_);
  }
  void WriteText(const std::string& text) const {
    fs::create_directories(dir_ / "vexmire");
    std::ofstream(path_, std::ios::binary) << text;
  }
  // What reading prints, and the settings read.
  std::string Read(GameSettings* out) const {
    testing::internal::CaptureStdout();
    *out = ReadSettingsFile(path_);
    return testing::internal::GetCapturedStdout();
  }
  fs::path dir_;
  std::string path_;
};

GameSettings Changed() {
  GameSettings s;
  s.musicVolume = 0.6f;
  s.effectsVolume = 0.8f;
  s.musicMuted = true;
  s.fullScreen = false;
  s.windowWidth = 1600;
  s.windowHeight = 700;
  return s;
}

TEST(SettingsPlace, ConfigFolderOfXdgElseHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(SettingsPath(), "/tmp/cfg/vexmire/settings.txt");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  EXPECT_EQ(SettingsFolder(), home + "/.config/vexmire");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFolder(), home + "/.config/vexmire");
  if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

TEST_F(SettingsTest, WrittenSettingsReadBackAndReplaceTheFileWhole) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFile(path_, Changed(), &error)) << error;  // makes the folder
  GameSettings read;
  EXPECT_EQ(Read(&read), "");
  EXPECT_EQ(read, Changed());
  GameSettings defaults;
  ASSERT_TRUE(WriteSettingsFile(path_, defaults, &error)) << error;
  EXPECT_EQ(ReadAll(path_), FormatSettings(defaults));
  // Nothing is left beside it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "vexmire")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsTest, MissingFileGivesTheDefaultsSilently) {
  GameSettings read = Changed();
  EXPECT_EQ(Read(&read), "");
  EXPECT_EQ(read, GameSettings());
}

TEST_F(SettingsTest, DamagedOrUnreadableFileGivesTheDefaultsAndOneLineNamingIt) {
  const struct {
    const char* name;
    const char* text;
  } damaged[] = {
      {"no equals sign", "music_volume 0.6\n"},
      {"volume above one", "music_volume = 1.4\n"},
      {"volume not a number", "effects_volume = loud\n"},
      {"flag not 0 or 1", "full_screen = yes\n"},
      {"negative size", "window_width = -5\n"},
      {"binary junk", "\x01\x02\xff\xfe=\n\x7f"},
  };
  for (const auto& c : damaged) {
    WriteText(std::string("music_volume = 0.4\n") + c.text);
    GameSettings read = Changed();
    EXPECT_EQ(Read(&read), "Settings file \"" + path_ + "\" is damaged; using the default settings\n")
        << c.name;
    EXPECT_EQ(read, GameSettings()) << c.name;
  }
  // A folder where the file should be cannot be read.
  fs::remove(path_);
  fs::create_directories(path_);
  GameSettings read = Changed();
  const std::string line = Read(&read);
  EXPECT_EQ(line.rfind("Settings file \"" + path_ + "\" cannot be read (", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_EQ(read, GameSettings());
}

TEST_F(SettingsTest, PartialAndNewerFilesKeepWhatTheySay) {
  // Missing keys keep their defaults, unknown ones (a newer game's) are
  // skipped, comments and blank lines too; volumes snap to the steps.
  WriteText("# mine\n\nmusic_volume = 0.61\nshader = crt\neffects_muted=1\n");
  GameSettings read;
  EXPECT_EQ(Read(&read), "");
  GameSettings want;
  want.musicVolume = 0.6f;
  want.effectsMuted = true;
  EXPECT_EQ(read, want);
}

TEST_F(SettingsTest, FolderThatCannotBeWrittenFailsTheWriteAndKeepsTheOldFile) {
  std::string error;
  // A file where the folder should be: nothing can be made in it.
  std::ofstream((dir_ / "blocker").string()) << "x";
  EXPECT_FALSE(WriteSettingsFile((dir_ / "blocker" / "settings.txt").string(), Changed(), &error));
  EXPECT_FALSE(error.empty());
  if (geteuid() == 0) return;  // root writes into read-only folders
  ASSERT_TRUE(WriteSettingsFile(path_, Changed(), &error)) << error;
  chmod((dir_ / "vexmire").c_str(), 0555);
  error.clear();
  EXPECT_FALSE(WriteSettingsFile(path_, GameSettings(), &error));
  EXPECT_FALSE(error.empty());
  GameSettings read;
  Read(&read);
  EXPECT_EQ(read, Changed());
}

}  // namespace
