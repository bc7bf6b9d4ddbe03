// Player profiles: file format, positional loading, rename-on-save, deletion.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "framework/Notice.h"
#include "framework/Profile.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

const char kFresh[] =
    "Stars_Collected: 0\r\nStars_Awarded: 0\r\nLevels_Complete: 0\r\n"
    "Tutorial_Complete: 0\r\nLevel_Stars: 0 0 0 0 0 0 0 0 0 0 \r\n"
    "Money_Rate_Upgrade: 0\r\nShooter_Upgrade: 0\r\nTank_Upgrade: 0\r\n"
    "Speed_Upgrade: 0\r\nSaboteur_Upgrade: 0\r\nSlow_Upgrade: 0\r\n"
    "Bruiser_Upgrade: 0\r\nStun_Upgrade: 0\r\nHeal_Upgrade: 0\r\nBuff_Upgrade: 0\r\n";

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vexmire_profile_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
          "Vexmire!";
    fs::remove_all(dir.parent_path());
    setenv("VEXMIRE_PROFILE_DIR", dir.c_str(), 1);
    p.InitProfiles();
    gQNGameStateNext = 0;
  }
  void TearDown() override {
    unsetenv("VEXMIRE_PROFILE_DIR");
    fs::remove_all(dir.parent_path());
  }
  // Opens profile k with its standard output captured.
  std::string Open(int k) {
    ::testing::internal::CaptureStdout();
    p.OpenProfile(k);
    return ::testing::internal::GetCapturedStdout();
  }
  // Every value distinct and non-zero, to show which ones a load replaces.
  static void Fill(Profile& q, int base) {
    q.Stars_Collected = base + 1;
    q.Stars_Awarded = base + 2;
    q.Levels_Complete = base + 3;
    q.Tutorial_Complete = true;
    for (int i = 0; i < 10; ++i) q.Level_Stars[i] = base + 10 + i;
    int* ups[] = {&q.Money_Rate_Upgrade, &q.Shooter_Upgrade, &q.Tank_Upgrade,
                  &q.Speed_Upgrade,      &q.Saboteur_Upgrade, &q.Slow_Upgrade,
                  &q.Bruiser_Upgrade,    &q.Stun_Upgrade,    &q.Heal_Upgrade,
                  &q.Buff_Upgrade};
    for (int i = 0; i < 10; ++i) *ups[i] = base + 30 + i;
  }
  fs::path dir;
  Profile p;
};

TEST_F(ProfileTest, MissingProfileIsCreatedWithDefaults) {
  Fill(p, 0);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(Open(2), "file does not exist\n");
  EXPECT_EQ(p.profilePath, (dir / "playerdata2.txt").string());
  EXPECT_EQ(ReadAll(dir / "playerdata2.txt"), kFresh);
  EXPECT_EQ(p.Stars_Collected, 0);
  EXPECT_EQ(p.Buff_Upgrade, 0);
  EXPECT_EQ(p.tutorialPage, 1);
  EXPECT_EQ(gQNGameStateNext, 0u);
  // Only the profile itself is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  for (int bad : {0, 4, -1}) EXPECT_EQ(Open(bad), "this isn't supposed to happen nani\n");
}

TEST_F(ProfileTest, SaveThenOpenRoundTrips) {
  Open(1);
  Fill(p, 0);
  p.Shooter_Upgrade = -3;  // negative values keep their sign
  p.Tutorial_Complete = true;
  ASSERT_TRUE(p.SaveProfile());
  const std::string text = ReadAll(dir / "playerdata1.txt");
  EXPECT_NE(text.find("Level_Stars: 10 11 12 13 14 15 16 17 18 19 \r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nShooter_Upgrade: -3\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nTutorial_Complete: 1\r\n"), std::string::npos);

  Profile q;
  q.InitProfiles();
  ::testing::internal::CaptureStdout();
  q.OpenProfile(1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "file exists\nstars:collected 1, Buff_Upgrade: \n");
  EXPECT_EQ(FormatProfile(q), FormatProfile(p));
}

TEST_F(ProfileTest, LoadingIsPositionalAndStopsAtTheFirstBadValue) {
  const std::string good = FormatProfile([] {
    Profile f;
    Fill(f, 100);
    return f;
  }());
  struct Case {
    const char* name;
    std::string text;
    int collected, awarded, levels, stars0, buff;
  } cases[] = {
      // Keys are not looked at; LF-only line ends read the same.
      {"misspelled keys", "A: 1\nB: 2\nC: 3\nD: 1\nE: 1 2 3 4 5 6 7 8 9 10\n"
                          "F: 1\nG: 1\nH: 1\nI: 1\nJ: 1\nK: 1\nL: 1\nM: 1\nN: 1\nO: 77\n",
       1, 2, 3, 1, 77},
      // Line 2 missing: its successors shift up by one entry, and the end of
      // the file comes one value early.
      {"missing line", "Stars_Collected: 5\r\nLevels_Complete: 6\r\nTutorial_Complete: 1\r\n",
       5, 6, 1, 0, 0},
      // A bad value becomes 0; reading stops there and every later field
      // keeps its default (never what the record held before).
      {"bad value", "Stars_Collected: 7\r\nStars_Awarded: x\r\nLevels_Complete: 9\r\n",
       7, 0, 0, 0, 0},
      // Beyond the int range is as unreadable as text.
      {"out of range", "Stars_Collected: 7\r\nStars_Awarded: 5000000000\r\nLevels_Complete: 9\r\n",
       7, 0, 0, 0, 0},
      {"truncated", good.substr(0, good.find("Level_Stars") + 18), 101, 102, 103, 110, 0},
      {"empty", "", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WriteAll(dir / "playerdata3.txt", c.text);
    Fill(p, 0);
    Open(3);
    EXPECT_EQ(p.Stars_Collected, c.collected) << c.name;
    EXPECT_EQ(p.Stars_Awarded, c.awarded) << c.name;
    EXPECT_EQ(p.Levels_Complete, c.levels) << c.name;
    EXPECT_EQ(p.Level_Stars[0], c.stars0) << c.name;
    EXPECT_EQ(p.Buff_Upgrade, c.buff) << c.name;
    // A damaged file is read, never rewritten.
    EXPECT_EQ(ReadAll(dir / "playerdata3.txt"), c.text) << c.name;
    // The summary reads the file exactly as the loader does.
    int collected = -1, awarded = -1, levels = -1;
    ASSERT_TRUE(p.ReadProfileSummary(3, &collected, &awarded, &levels)) << c.name;
    EXPECT_EQ((std::vector<int>{collected, awarded, levels}),
              (std::vector<int>{c.collected, c.awarded, c.levels}))
        << c.name;
  }
}

// Opening a damaged profile after a good one: the second player gets
// defaults after the damage, never the first player's progress, and the
// next save writes only what is theirs.
TEST_F(ProfileTest, ADamagedProfileOpenedAfterAnotherStartsFromDefaults) {
  Open(1);
  Fill(p, 100);
  ASSERT_TRUE(p.SaveProfile());
  WriteAll(dir / "playerdata2.txt",
           "Stars_Collected: 4\r\nStars_Awarded: 6\r\nLevels_Complete: two\r\n"
           "Tutorial_Complete: 1\r\nLevel_Stars: 3 3 0 0 0 0 0 0 0 0 \r\n"
           "Money_Rate_Upgrade: 2\r\n");
  Open(1);
  ASSERT_EQ(p.Shooter_Upgrade, 131);
  p.lastStars = 3;
  p.tutorialPage = 4;
  Open(2);
  ProfileFields want;
  want.Stars_Collected = 4;
  want.Stars_Awarded = 6;
  EXPECT_EQ(FormatProfile(p), FormatProfile(want));
  EXPECT_EQ(p.lastStars, 0);
  EXPECT_EQ(p.tutorialPage, 4);  // memory only, never read from a file
  ASSERT_TRUE(p.SaveProfile());
  EXPECT_EQ(ReadAll(dir / "playerdata2.txt"), FormatProfile(want));

  // A valid file still loads whole, over any earlier profile.
  Open(1);
  Profile filled;
  Fill(filled, 100);
  EXPECT_EQ(FormatProfile(p), FormatProfile(filled));
}

// The tutorial goes on at its page after a change to another existing
// profile; a profile created new starts it at page 1.
TEST_F(ProfileTest, TheTutorialPageSurvivesAChangeOfProfileButNotANewOne) {
  Open(1);
  Open(2);
  struct Case {
    int open;
    int page;
  } cases[] = {{1, 7}, {2, 7}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    p.tutorialPage = 7;
    Open(c.open);
    EXPECT_EQ(p.tutorialPage, c.page);
  }
}

// A folder where a profile file should be is a profile that cannot be read:
// reported, the game stops, nothing is created or changed, and the summary
// shows no player there.
TEST_F(ProfileTest, AFolderInPlaceOfTheFileIsReportedAndLeftAlone) {
  fs::create_directory(dir / "playerdata1.txt");
  WriteAll(dir / "playerdata1.txt" / "keep.txt", "mine");
  ::testing::internal::CaptureStderr();
  const std::string out = Open(1);
  const std::string path = (dir / "playerdata1.txt").string();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "GG player save can't be opened\n" + path + ": it is not a regular file\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(gQNGameStateNext, GS_QUIT);
  EXPECT_TRUE(p.openFailed);
  EXPECT_TRUE(fs::is_directory(dir / "playerdata1.txt"));
  EXPECT_EQ(ReadAll(dir / "playerdata1.txt" / "keep.txt"), "mine");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  int a = -1, b = -1, c = -1;
  EXPECT_FALSE(p.ReadProfileSummary(1, &a, &b, &c));
}

// What killed saves left behind goes at the next use of the folder; files
// that are not our own dead saves stay.
TEST_F(ProfileTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
  Open(1);
  Fill(p, 0);
  ASSERT_TRUE(p.SaveProfile());
  const std::string profile = ReadAll(dir / "playerdata1.txt");
  const std::string stale[] = {"playerdata1.txt.saving-a1B2c3", "playerdata2.txt.saving-000000",
                               "playerdata3.txt.saving-ZZzz99"};
  WriteAll(dir / stale[0], "");
  WriteAll(dir / stale[1], profile.substr(0, 9));
  WriteAll(dir / stale[2], profile);
  struct Kept {
    const char* name;
    std::string text;
  } kept[] = {
      {"playerdata1.txt.backup", profile},          // the player's own copy
      {"playerdata1.txt.saving-abc", ""},           // not mkstemp's name
      {"playerdata2.txt.saving-a1B2c3x", ""},
      {"notes.txt.saving-a1B2c3", ""},
      {"playerdata2.txt.saving-q1w2e3", "my diary"},  // not a profile's text
      {"playerdata3.txt.saving-locked", ""},          // a save in progress
  };
  for (const Kept& k : kept) WriteAll(dir / k.name, k.text);
  fs::create_directory(dir / "playerdata1.txt.saving-dir123");
  const int held = open((dir / "playerdata3.txt.saving-locked").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  fs::create_symlink(dir / "playerdata1.txt", dir / "playerdata2.txt.saving-link00");

  Open(2);
  close(held);
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const Kept& k : kept) EXPECT_EQ(ReadAll(dir / k.name), k.text) << k.name;
  EXPECT_TRUE(fs::is_directory(dir / "playerdata1.txt.saving-dir123"));
  EXPECT_TRUE(fs::is_symlink(dir / "playerdata2.txt.saving-link00"));
  EXPECT_EQ(ReadAll(dir / "playerdata1.txt"), profile);

  // Start-up cleans too.
  WriteAll(dir / stale[0], "Stars_Coll");
  Profile q;
  q.InitProfiles();
  EXPECT_FALSE(fs::exists(dir / stale[0]));
}

TEST_F(ProfileTest, SaveReplacesTheFileWholeAndAFailedSaveKeepsTheOldOne) {
  Open(1);
  Fill(p, 0);
  ASSERT_TRUE(p.SaveProfile());
  const std::string before = ReadAll(dir / "playerdata1.txt");
  struct stat oldStat;
  ASSERT_EQ(stat((dir / "playerdata1.txt").c_str(), &oldStat), 0);

  // A reader holding the old file still sees it whole: the new version is
  // a different file renamed over the name, not a rewrite in place.
  std::ifstream reader(dir / "playerdata1.txt", std::ios::binary);
  p.Stars_Collected = 999;
  ASSERT_TRUE(p.SaveProfile());
  std::ostringstream held;
  held << reader.rdbuf();
  EXPECT_EQ(held.str(), before);
  struct stat newStat;
  ASSERT_EQ(stat((dir / "playerdata1.txt").c_str(), &newStat), 0);
  EXPECT_NE(newStat.st_ino, oldStat.st_ino);
  EXPECT_EQ(newStat.st_mode & 0777, 0644u);
  const std::string current = ReadAll(dir / "playerdata1.txt");
  EXPECT_EQ(current.find("Stars_Collected: 999\r\n"), 0u);

  // A full disk: the write stops after 40 bytes.
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 40;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  p.Stars_Collected = 5;
  ::testing::internal::CaptureStderr();
  const bool ok = p.SaveProfile();
  const std::string err = ::testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(ok);
  const std::string problem = dir.string() + ": " + std::strerror(EFBIG);
  // (Standard error is captured to a file, cut at the same 40 bytes.)
  EXPECT_EQ(err.rfind("Progress cannot be saved to \"", 0), 0u) << err;
  EXPECT_EQ(ReadAll(dir / "playerdata1.txt"), current);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // The player is told on screen, and the change stays in memory until the
  // next save point writes it.
  EXPECT_TRUE(p.unsavedProgress);
  EXPECT_EQ(p.problem, problem);
  EXPECT_EQ(CurrentNotice(), "PROGRESS NOT SAVED: " + problem);
  EXPECT_EQ(p.Stars_Collected, 5);
  ASSERT_TRUE(p.SaveProfile());
  EXPECT_FALSE(p.unsavedProgress);
  EXPECT_EQ(ReadAll(dir / "playerdata1.txt").find("Stars_Collected: 5\r\n"), 0u);
  ClearNotice();

  // A folder that cannot hold the file: reported, and opening quits.
  fs::remove_all(dir);
  WriteAll(dir, "not a folder");
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(p.OpenProfile(2));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "GG player save can't be opened\n" + dir.string() + ": " + std::strerror(ENOTDIR) +
                "\n");
  EXPECT_EQ(gQNGameStateNext, GS_QUIT);
  EXPECT_TRUE(p.openFailed);
  EXPECT_FALSE(p.unsavedProgress) << "a profile never opened holds no progress";
  fs::remove(dir);
  ClearNotice();
}

// A run with no profile open (a tool's run) keeps its results in memory:
// a save point writes nothing and says nothing.
TEST_F(ProfileTest, WithNoProfileOpenASaveWritesAndSaysNothing) {
  p.Stars_Collected = 3;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(p.SaveProfile());
  EXPECT_TRUE(p.SaveProfile());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(p.unsavedProgress);
  EXPECT_EQ(CurrentNotice(), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

// A FIFO, a device or a huge file in a profile's place is refused at once:
// the summary and the slot show no player, opening reports it and stops,
// deleting leaves all but the huge file, and nothing waits on the FIFO.
TEST_F(ProfileTest, ASpecialOrHugeFileInAProfilesPlaceIsRefusedAtOnce) {
  alarm(20);  // a read waiting on the FIFO would hang the suite
  const fs::path path = dir / "playerdata2.txt";
  const struct {
    const char* name;
    std::function<void()> make;
    const char* why;
    bool deletable;  // a regular file, however big, is the slot's to delete
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "it is not a regular file",
       false},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); },
       "it is not a regular file", false},
      {"huge", [&] {
         WriteAll(path, kFresh);
         ASSERT_EQ(truncate(path.c_str(), 100ll << 20), 0);
       },
       "it is larger than 64 KB", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    c.make();
    int a = -1, b = -1, l = -1;
    EXPECT_FALSE(p.ReadProfileSummary(2, &a, &b, &l));
    gQNGameStateNext = 0;
    ::testing::internal::CaptureStderr();
    const std::string out = Open(2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "GG player save can't be opened\n" + path.string() + ": " + c.why + "\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(gQNGameStateNext, GS_QUIT);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(p.DeleteProfileFile(path.string()), c.deletable);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.deletable);
  }
  alarm(0);
}

TEST_F(ProfileTest, DeletingRemovesTheFileButKeepsTheRecord) {
  Open(1);
  Fill(p, 0);
  p.SaveProfile();
  const std::string path = p.ProfileFilePath(1);
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(p.DeleteProfileFile(path));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Save file successfully deleted.\n");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(p.Stars_Collected, 1);
  int a, b, c;
  EXPECT_FALSE(p.ReadProfileSummary(1, &a, &b, &c));

  // Nothing to delete: nothing printed.
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(p.DeleteProfileFile(path));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ProfileTest, SummaryReadsTheFirstThreeValues) {
  WriteAll(dir / "playerdata2.txt", "Stars_Collected: 4\r\nStars_Awarded: 17\r\nLevels_Complete: 6\r\n");
  int collected = -1, awarded = -1, levels = -1;
  ASSERT_TRUE(p.ReadProfileSummary(2, &collected, &awarded, &levels));
  EXPECT_EQ(collected, 4);
  EXPECT_EQ(awarded, 17);
  EXPECT_EQ(levels, 6);
}

TEST(ProfileStars, RecordLevelStarsKeepsTheBestResult) {
  Profile p;
  p.RecordLevelStars(19, 3);
  EXPECT_EQ(p.Level_Stars[2], 3);
  EXPECT_EQ(p.Stars_Collected, 3);
  EXPECT_EQ(p.Stars_Awarded, 3);
  EXPECT_EQ(p.lastStars, 3);
  p.RecordLevelStars(10, 3);  // worse: only lastStars changes
  EXPECT_EQ(p.Level_Stars[2], 3);
  EXPECT_EQ(p.Stars_Awarded, 3);
  EXPECT_EQ(p.lastStars, 1);

  struct Case {
    int health, stars;
  } cases[] = {{20, 3}, {18, 3}, {17, 2}, {12, 2}, {11, 1}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    Profile q;
    q.Stars_Collected = 5;
    q.RecordLevelStars(c.health, 10);
    EXPECT_EQ(q.Level_Stars[9], c.stars) << c.health;
    EXPECT_EQ(q.Stars_Collected, 5 + c.stars);
  }
  // An improvement pays only the difference; the tutorial pays nothing.
  p.RecordLevelStars(13, 5);
  p.RecordLevelStars(20, 5);
  EXPECT_EQ(p.Level_Stars[4], 3);
  EXPECT_EQ(p.Stars_Awarded, 6);
  p.RecordLevelStars(20, 0);
  EXPECT_EQ(p.Stars_Awarded, 6);
  EXPECT_EQ(p.lastStars, 3);
}

TEST(ProfileFolder, DocumentsFromUserDirsElseHome) {
  const fs::path root = fs::temp_directory_path() / ("vexmire_home_" + std::to_string(getpid()));
  fs::create_directories(root / "cfg");
  unsetenv("VEXMIRE_PROFILE_DIR");
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  struct Case {
    const char* userDirs;  // null: no user-dirs.dirs
    std::string expected;
  } cases[] = {
      {nullptr, (root / "Vexmire!").string()},
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", (root / "Dokumente/Vexmire!").string()},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs/Vexmire!"},
      {"XDG_DOCUMENTS_DIR=\"relative\"\n", (root / "Vexmire!").string()},
  };
  for (const Case& c : cases) {
    fs::remove(root / "cfg/user-dirs.dirs");
    if (c.userDirs) WriteAll(root / "cfg/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(FindProfileFolder(), c.expected) << (c.userDirs ? c.userDirs : "none");
  }
  setenv("VEXMIRE_PROFILE_DIR", "/tmp/override", 1);
  EXPECT_EQ(FindProfileFolder(), "/tmp/override");
  unsetenv("VEXMIRE_PROFILE_DIR");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", oldHome.c_str(), 1);
  fs::remove_all(root);
}

}  // namespace
