// Where an installed game finds its data: the working directory's
// Resources/ first, then the data folder beside the executable, then the
// executable's own folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/DataDir.h"

namespace fs = std::filesystem;

namespace {

TEST(DataDir, CandidatesFollowTheExecutable) {
  EXPECT_EQ(DataDirCandidates("/opt/games/bin/vexmire", "../share/vexmire"),
            (std::vector<std::string>{"/opt/games/bin/../share/vexmire", "/opt/games/bin"}));
  EXPECT_TRUE(DataDirCandidates("", "../share/vexmire").empty());
}

TEST(DataDir, AbsoluteFromKeepsAbsoluteAndEmptyPaths) {
  EXPECT_EQ(AbsoluteFrom("/home/me", "shot.png"), "/home/me/shot.png");
  EXPECT_EQ(AbsoluteFrom("/", "tmp/shot.png"), "/tmp/shot.png");
  EXPECT_EQ(AbsoluteFrom("/home/me", "/tmp/shot.png"), "/tmp/shot.png");
  EXPECT_EQ(AbsoluteFrom("/home/me", ""), "");
}

// A scratch folder with an installed data folder and a folder to start in;
// the working directory is put back afterwards.
class EnterDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("vexmire_data_dir_" + std::to_string(getpid()));
    fs::create_directories(root_ / "share/vexmire/Resources");
    fs::create_directories(root_ / "elsewhere");
    // The data folder as the executable (this test) sees it.
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    relative_ = fs::relative(root_ / "share/vexmire", exeDir).string();
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(root_);
  }
  fs::path saved_, root_;
  std::string relative_;
};

TEST_F(EnterDataDirTest, StartedElsewhereTheGameMovesToItsDataFolder) {
  fs::current_path(root_ / "elsewhere");
  const std::string entered = EnterDataDir(relative_);
  EXPECT_TRUE(fs::equivalent(entered, root_ / "share/vexmire")) << entered;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "share/vexmire"));
}

TEST_F(EnterDataDirTest, TheWorkingDirectorysResourcesWin) {
  fs::create_directories(root_ / "elsewhere/Resources");
  fs::current_path(root_ / "elsewhere");
  EXPECT_EQ(EnterDataDir(relative_), "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "elsewhere"));
}

TEST_F(EnterDataDirTest, WithoutAnyDataTheWorkingDirectoryStays) {
  fs::remove_all(root_ / "share");
  fs::current_path(root_ / "elsewhere");
  EXPECT_EQ(EnterDataDir(relative_), "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "elsewhere"));
}

}  // namespace
