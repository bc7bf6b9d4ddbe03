// --log: the console copy made by a separate process. A "game" here is a
// forked child that starts the copy and then ends in the way each case says;
// its own console streams are files, so what reached each can be read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ConsoleLog.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status;
  std::string out, err, log;
};

class ConsoleLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vexmire_log_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs `game` in a child whose stdout and stderr are files, under --log.
  template <typename Game>
  Outcome Run(Game game) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      // Fully buffered, as a file is by default: the copy must still get
      // every line the game finished.
      std::printf("Frames run: 0\n");
      std::string error;
      if (!StartConsoleLog((dir / "log").string(), &error)) _exit(99);
      game();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {status, ReadAll(dir / "out"), ReadAll(dir / "err"), ReadAll(dir / "log")};
  }
  fs::path dir;
};

TEST_F(ConsoleLogTest, StreamsStayApartAndTheExitStatusIsTheGames) {
  const Outcome o = Run([] {
    std::printf("Loading level 1\n");
    std::fprintf(stderr, "GG player save can't be opened\n");
    std::printf("half a line");
    std::exit(7);
  });
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 7);
  EXPECT_EQ(o.out, "Frames run: 0\nLoading level 1\nhalf a line");
  EXPECT_EQ(o.err, "GG player save can't be opened\n");
  for (const char* line : {"Loading level 1\n", "GG player save can't be opened\n", "half a line"})
    EXPECT_NE(o.log.find(line), std::string::npos) << line;
}

// An out-of-range report ends the process with an abort: nothing of the
// report may be lost, on the console or in the log.
TEST_F(ConsoleLogTest, AGameThatAbortsKeepsItsReport) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const Outcome o = Run([] {
      std::printf("Kids Hit! HP Left: 3\n");
      // Ends as an escaping exception ends the game; the test framework
      // would otherwise catch it.
      try {
        std::vector<int> lanes(3);
        std::printf("%d\n", lanes.at(7));
      } catch (...) {
        std::terminate();
      }
    });
    ASSERT_TRUE(WIFSIGNALED(o.status)) << o.status;
    EXPECT_EQ(WTERMSIG(o.status), SIGABRT);
    EXPECT_EQ(o.out, "Frames run: 0\nKids Hit! HP Left: 3\n");
    for (const std::string* where : {&o.err, &o.log}) {
      EXPECT_NE(where->find("std::out_of_range"), std::string::npos) << *where;
      EXPECT_NE(where->find("vector::_M_range_check"), std::string::npos) << *where;
    }
    EXPECT_EQ(o.log.find("Kids Hit! HP Left: 3\n"), 0u) << o.log;
    EXPECT_EQ(o.log.find("Frames run"), std::string::npos) << "written before the log began";
  }
}

TEST_F(ConsoleLogTest, AnUnwritableLogIsRefused) {
  std::string error;
  EXPECT_FALSE(StartConsoleLog((dir / "no" / "such" / "log").string(), &error));
  EXPECT_NE(error.find("cannot write the log file"), std::string::npos) << error;
}

}  // namespace
