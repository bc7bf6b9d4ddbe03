// The worker queue behind the pictures and sounds decoded ahead: only the
// first files begin at once, the rest after Resume and at a lower priority;
// a file asked for before any worker began it is decoded by the asker; and
// Stop gives up a file in hand instead of waiting for its end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "QNDecodeAhead.h"

namespace {

using Clock = std::chrono::steady_clock;

// What one decode saw: its file, its thread and that thread's nice value.
struct Seen {
  std::string path;
  std::thread::id thread;
  int nice = 0;
};

int ThreadNice() { return getpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid)); }

class DecodeAheadTest : public ::testing::Test {
 protected:
  void TearDown() override { queue.Stop(); }

  void StartRecording(const std::vector<std::string>& paths, size_t now) {
    queue.Start(
        paths,
        [this](const std::string& path, const std::atomic<bool>&) {
          std::lock_guard<std::mutex> lock(mutex);
          begun.insert(path);
          return Seen{path, std::this_thread::get_id(), ThreadNice()};
        },
        [](const Seen& s) { return s; }, 2, now);
  }
  bool Begun(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return begun.count(path) > 0;
  }
  // Waits (up to 20 s) until path's result is there.
  bool WaitReady(const std::string& path) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!queue.Ready(path) && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return queue.Ready(path);
  }

  QNDecodeAhead<Seen> queue;
  std::mutex mutex;
  std::set<std::string> begun;
};

TEST_F(DecodeAheadTest, OnlyTheFirstFilesBeginBeforeResumeTheRestAfterItInTheBackground) {
  StartRecording({"first", "second", "third", "fourth"}, 1);
  ASSERT_TRUE(WaitReady("first"));
  // Two workers, and a moment for the idle one: neither goes past the first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Begun("second"));
  EXPECT_FALSE(Begun("third"));

  // Asked for while held back, a file is decoded by the one who asks.
  Seen taken;
  ASSERT_TRUE(queue.Take("fourth", &taken));
  EXPECT_EQ(taken.path, "fourth");
  EXPECT_EQ(taken.thread, std::this_thread::get_id());

  queue.Resume();
  ASSERT_TRUE(WaitReady("second"));
  ASSERT_TRUE(WaitReady("third"));
  Seen first, second;
  ASSERT_TRUE(queue.Take("first", &first));
  ASSERT_TRUE(queue.Take("second", &second));
  EXPECT_NE(first.thread, std::this_thread::get_id());
  EXPECT_NE(second.thread, std::this_thread::get_id());
  // The first at the caller's priority, what came after Resume below it.
  EXPECT_EQ(first.nice, ThreadNice());
  EXPECT_GT(second.nice, ThreadNice());
  // Every file is taken once: nothing is left.
  EXPECT_FALSE(queue.Has("fourth"));
  EXPECT_TRUE(queue.Has("third"));
}

// A queue with nothing to decode at once (the sounds, none of which the
// first frame plays) makes its threads only when it is let go, so start-up
// does not pay for them.
TEST_F(DecodeAheadTest, WithNoneAtOnceTheThreadsAreMadeByResume) {
  auto threads = [] {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
      (void)entry;
      ++n;
    }
    return n;
  };
  const size_t before = threads();
  StartRecording({"first", "second"}, 0);
  EXPECT_EQ(threads(), before);
  queue.Resume();
  ASSERT_TRUE(WaitReady("first"));
  ASSERT_TRUE(WaitReady("second"));
  Seen first;
  ASSERT_TRUE(queue.Take("first", &first));
  EXPECT_NE(first.thread, std::this_thread::get_id());
}

TEST_F(DecodeAheadTest, StopGivesUpTheFileInHandAndReleasesWorkersThatWait) {
  struct Case {
    const char* name;
    size_t now;
  };
  // A worker in the middle of a long file, and workers held back by the gate.
  for (const Case& c : {Case{"in hand", 1}, Case{"held back", 0}}) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> started{false}, sawStop{false};
    queue.Start(
        {"long"},
        [&](const std::string& path, const std::atomic<bool>& stop) {
          started = true;
          // Far longer than any test may take, unless stopped.
          const auto end = Clock::now() + std::chrono::seconds(120);
          while (!stop.load() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          sawStop = stop.load();
          return Seen{path, std::this_thread::get_id(), 0};
        },
        [](const Seen& s) { return s; }, 1, c.now);
    if (c.now > 0) {
      const auto end = Clock::now() + std::chrono::seconds(20);
      while (!started && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_TRUE(started);
    }
    queue.Stop();
    EXPECT_EQ(sawStop.load(), c.now > 0);
    EXPECT_FALSE(queue.Has("long"));
  }
}

}  // namespace
