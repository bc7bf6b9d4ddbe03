// Reading a file from the player's folders: a FIFO, a device or a folder
// under the name is refused at once (never waited on, never read), a file
// over the bound is refused whole, and a sound file reads exactly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QNFile.h"
#include "framework/UserFile.h"

namespace fs = std::filesystem;

namespace {

class UserFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vexmire-userfile-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A read that waits on a FIFO would hang the suite: end it instead.
    alarm(20);
  }
  void TearDown() override {
    alarm(0);
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(UserFileTest, OnlyARegularFileWithinTheBoundIsRead) {
  std::ofstream(Path("small")) << "music_volume = 0.4\n";
  std::ofstream(Path("bound")) << std::string(100, 'x');
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", Path("zero"));
  fs::create_directory(Path("folder"));
  // A sparse 200 MB file: only its size is looked at.
  std::ofstream(Path("huge")).close();
  ASSERT_EQ(truncate(Path("huge").c_str(), 200ll << 20), 0);
  const struct {
    const char* name;
    QNFileStatus status;
    const char* text;
    const char* why;
  } cases[] = {
      {"small", QN_FILE_OK, "music_volume = 0.4\n", ""},
      {"bound", QN_FILE_OK, nullptr, ""},  // exactly at the bound still reads
      {"missing", QN_FILE_MISSING, "", "No such file or directory"},
      {"fifo", QN_FILE_NOT_REGULAR, "", "it is not a regular file"},
      {"zero", QN_FILE_NOT_REGULAR, "", "it is not a regular file"},
      {"folder", QN_FILE_NOT_REGULAR, "", "it is not a regular file"},
      {"huge", QN_FILE_TOO_LARGE, "", "it is larger than 64 KB"},
      {"small/below", QN_FILE_MISSING, "", "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t bound = std::string(c.name) == "bound" ? 100 : 64u << 10;
    std::string text = "old", why;
    EXPECT_EQ(ReadUserFile(Path(c.name), bound, &text, &why), c.status);
    EXPECT_EQ(text, c.text ? c.text : std::string(100, 'x'));
    EXPECT_EQ(why, c.why);
  }
  // One byte over the bound is over.
  std::string text;
  EXPECT_EQ(ReadUserFile(Path("bound"), 99, &text), QN_FILE_TOO_LARGE);
  EXPECT_EQ(text, "");
}

TEST_F(UserFileTest, AnOpenedFileReadsWithBlockingReadsAndIsClosedOnExec) {
  std::ofstream(Path("cache")) << "QNPROGS1";
  int fd = -1, error = -1;
  ASSERT_EQ(QNFileOpenBounded(&fd, Path("cache").c_str(), 8, &error), QN_FILE_OK);
  EXPECT_EQ(error, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  close(fd);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(QNFileOpenBounded(&fd, Path("fifo").c_str(), 8, &error), QN_FILE_NOT_REGULAR);
  EXPECT_EQ(fd, -1);
}

}  // namespace
