// The settings file: where it lives, what reads as damaged, the defaults a
// missing, damaged, special or unreadable file gives (with its one console
// line), the smallest window, writes that replace the file whole or fail
// without harm, and the clearing of what killed writes left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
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

// A damaged line costs its own value only: one line names the file and the
// first damaged line, the value goes back to its default, the rest reads.
TEST_F(SettingsTest, ADamagedLineGivesOneLineAndTheDefaultOfItsValueOnly) {
  const struct {
    const char* name;
    const char* line;
    int damagedAt;  // 0: reads clean
    float musicVolume;
    float effectsVolume;
  } cases[] = {
      {"no equals sign", "music_volume 0.6", 3, 0.4f, 1.0f},
      {"volume above one", "music_volume = 1.4", 3, 1.0f, 1.0f},
      {"volume not a number", "effects_volume = loud", 3, 0.4f, 1.0f},
      {"volume cut short", "effects_volume = 0.", 3, 0.4f, 1.0f},
      {"volume in exponent form", "effects_volume = 2e-1", 3, 0.4f, 1.0f},
      {"volume with a sign", "effects_volume = +0.2", 3, 0.4f, 1.0f},
      {"volume between steps snaps", "effects_volume = 0.61", 0, 0.4f, 0.6f},
      {"binary junk with an equals sign", "\x01\x02\xff\xfe= 3", 3, 0.4f, 1.0f},
      {"a key with a capital", "Music_Volume = 0.2", 3, 0.4f, 1.0f},
      {"a newer game's key", "shader = crt", 0, 0.4f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(std::string("effects_muted = 1\nmusic_volume = 0.4\n") + c.line + "\nfull_screen = 0\n");
    GameSettings read;
    const std::string said = Read(&read);
    if (c.damagedAt)
      EXPECT_EQ(said, "Settings file \"" + path_ + "\" is damaged at line " +
                          std::to_string(c.damagedAt) + "; using the default for what it cannot read\n");
    else
      EXPECT_EQ(said, "");
    GameSettings want;
    want.effectsMuted = true;
    want.fullScreen = false;
    want.musicVolume = c.musicVolume;
    want.effectsVolume = c.effectsVolume;
    EXPECT_EQ(read, want);
  }
}

TEST_F(SettingsTest, AByteOrderMarkIsAnEditorsAndTheFirstLineReads) {
  WriteText("\xEF\xBB\xBFmusic_volume = 0.4\r\neffects_volume = 0.2\r\n");
  GameSettings read;
  EXPECT_EQ(Read(&read), "");
  EXPECT_FLOAT_EQ(read.musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(read.effectsVolume, 0.2f);
}

TEST_F(SettingsTest, AWindowBelowTheSmallestIsRaisedToItWithOneLine) {
  const struct {
    int w, h;
    int wantW, wantH;
    bool said;
  } cases[] = {
      {1, 1, 320, 160, true},
      {200, 600, 320, 600, true},
      {900, 100, 900, 160, true},
      {320, 160, 320, 160, false},
      {0, 0, 0, 0, false},  // the first size that fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    WriteText("window_width = " + std::to_string(c.w) + "\nwindow_height = " + std::to_string(c.h) +
              "\n");
    GameSettings read;
    const std::string said = Read(&read);
    EXPECT_EQ(read.windowWidth, c.wantW);
    EXPECT_EQ(read.windowHeight, c.wantH);
    if (c.said)
      EXPECT_EQ(said, "Settings file \"" + path_ + "\" asks for a window of " + std::to_string(c.w) +
                          " x " + std::to_string(c.h) + ", below the smallest, 320 x 160; using " +
                          std::to_string(c.wantW) + " x " + std::to_string(c.wantH) + "\n");
    else
      EXPECT_EQ(said, "");
  }
}

// Whatever sits under the name that is no small regular file gives the
// defaults and one line, at once: a FIFO is not waited on, a device or a
// huge file is not read.
TEST_F(SettingsTest, ASpecialOrHugeFileGivesTheDefaultsAndOneLineAtOnce) {
  alarm(20);  // a read waiting on the FIFO would hang the suite
  fs::create_directories(dir_ / "vexmire");
  const struct {
    const char* name;
    std::function<void()> make;
    const char* why;
  } cases[] = {
      {"folder", [&] { fs::create_directory(path_); }, "it is not a regular file"},
      {"fifo", [&] { ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0); }, "it is not a regular file"},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path_); },
       "it is not a regular file"},
      {"198 MB", [&] {
         std::ofstream(path_) << "music_volume = 0.4\n";
         ASSERT_EQ(truncate(path_.c_str(), 198ll << 20), 0);
       },
       "it is larger than 64 KB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path_);
    c.make();
    GameSettings read = Changed();
    EXPECT_EQ(Read(&read), "Settings file \"" + path_ + "\" cannot be read (" + c.why +
                               "); using the default settings\n");
    EXPECT_EQ(read, GameSettings());
  }
  alarm(0);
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

// What a killed write left beside the file goes; the player's own files,
// and a write in progress (its file locked), stay.
TEST_F(SettingsTest, StaleTemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFile(path_, Changed(), &error)) << error;
  const std::string written = FormatSettings(Changed());
  const fs::path folder = dir_ / "vexmire";
  const struct {
    const char* name;
    std::string text;
    bool stale;
  } files[] = {
      {"settings.txt.saving-a1B2c3", "", true},
      {"settings.txt.saving-000000", written.substr(0, 12), true},
      {"settings.txt.saving-ZZzz99", written, true},
      {"settings.txt.Xy12Zw", written.substr(0, 30), true},  // an older game's
      {"settings.txt.bak", written, false},         // the player's own copy
      {"settings.txt.q1w2e3", "my notes", false},    // not our text
      {"settings.txt.abc", "", false},               // not mkstemp's name
      {"settings.txt.a1B2c3x", "", false},
      {"other.txt.a1B2c3", "", false},
      {"settings.txt.saving-locked", "", false},     // a write in progress
  };
  for (const auto& f : files) std::ofstream((folder / f.name).string(), std::ios::binary) << f.text;
  const int held = open((folder / "settings.txt.saving-locked").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  fs::create_symlink(path_, folder / "settings.txt.link00");
  RemoveStaleSettingsFiles(folder.string());
  close(held);
  for (const auto& f : files) EXPECT_EQ(fs::exists(folder / f.name), !f.stale) << f.name;
  EXPECT_TRUE(fs::is_symlink(folder / "settings.txt.link00"));
  EXPECT_EQ(ReadAll(path_), written);
}
