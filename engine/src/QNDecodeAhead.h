// Files decoded ahead of need on worker threads, so start-up decodes while
// the window and GL context come up. The caller asks for a file the usual
// way; when it was queued here, it gets the decoded result at once (or waits
// for the worker on it, or decodes it itself when no worker has begun it).
// Results are plain values: the decoder never prints and never touches GL,
// so every message and every GL call stays on the main thread, in its order.
//
// Only the first files of a queue (what the first frame shows) are decoded
// at once; the workers hold the rest until Resume (once that frame is out),
// then go on at a lower priority: start-up shares the cores with nothing it
// does not wait for. Stop cancels a file in hand, so a run may end at any
// moment without waiting for a big picture to finish.
//
// The queue is meant to live for the whole program (never destroyed): an
// exit() in the middle of start-up must not meet joinable threads.
#ifndef QN_DECODE_AHEAD_H
#define QN_DECODE_AHEAD_H

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

template <typename Result>
class QNDecodeAhead {
 public:
  // Decodes one file. A decoder that can tell looks at `stop` now and then
  // (between rows, between blocks) and gives up when it is set: its result
  // is then dropped unseen.
  using Decode = std::function<Result(const std::string& path, const std::atomic<bool>& stop)>;
  // A copy for a file listed more than once; the last taker gets the original.
  using Copy = std::function<Result(const Result&)>;

  // Queues paths (a path listed n times serves n takes; it is decoded once)
  // and starts up to maxWorkers threads on them, in list order: the files
  // among the first `now` paths at once, at the caller's priority; the rest
  // after Resume, at a lower priority, so the threads start-up waits on
  // keep the cores when they need them. With none at once, the threads
  // themselves wait for Resume to be made.
  void Start(const std::vector<std::string>& paths, Decode decode, Copy copy,
             unsigned maxWorkers, size_t now = SIZE_MAX) {
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    decode_ = std::move(decode);
    copy_ = std::move(copy);
    resumed_ = false;
    now_ = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
      const std::string& path = paths[i];
      auto same = [&](const Entry& e) { return e.path == path; };
      auto it = std::find_if(entries_.begin(), entries_.end(), same);
      if (it != entries_.end()) {
        ++it->takes;
      } else {
        entries_.push_back(Entry{path, 1, PENDING, Result()});
      }
      if (i < now) now_ = entries_.size();
    }
    next_ = 0;
#ifdef __EMSCRIPTEN__
    // A browser page built without shared memory has no threads: every
    // file is decoded by the first Take of it.
    maxWorkers = 0;
#endif
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    idleWorkers_ = std::min<unsigned>({maxWorkers, hardware, (unsigned)entries_.size()});
    if (now_ > 0) StartWorkers();
  }

  // Lets the workers go on past the first files (no-op when they may already).
  void Resume() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (resumed_) return;
      resumed_ = true;
      wake_.notify_all();
    }
    StartWorkers();
  }

  // True when path is queued and not yet taken as often as it was listed.
  bool Has(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Untaken(path) != nullptr;
  }

  // True when path is queued, not all taken, and its next take would not wait.
  bool Ready(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = Untaken(path);
    return entry && entry->state == DONE;
  }

  // True with the result when path is queued and not yet taken as often as
  // it was listed; false (nothing done) otherwise.
  bool Take(const std::string& path, Result* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    Entry* entry = Untaken(path);
    if (!entry) return false;
    if (entry->state == PENDING) {
      // No worker has reached it: decode it here rather than wait.
      entry->state = RUNNING;
      lock.unlock();
      Result result = decode_(entry->path, stop_);
      lock.lock();
      entry->result = std::move(result);
      entry->state = DONE;
      done_.notify_all();
    }
    done_.wait(lock, [entry] { return entry->state == DONE; });
    if (--entry->takes > 0) {
      *out = copy_(entry->result);
    } else {
      *out = std::move(entry->result);
      entry->result = Result();
    }
    return true;
  }

  // Cancels the files in hand, waits for the workers and drops every
  // result not taken (release is how one is freed).
  void Stop(const std::function<void(Result&)>& release = nullptr) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      next_ = entries_.size();
      stop_ = true;
      wake_.notify_all();
    }
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    idleWorkers_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : entries_) {
      if (release && e.takes > 0 && e.state == DONE) release(e.result);
    }
    entries_.clear();
    stop_ = false;
  }

 private:
  static constexpr int kBackgroundNice = 10;
  enum State { PENDING, RUNNING, DONE };
  struct Entry {
    std::string path;
    int takes;
    State state;
    Result result;
  };

  // The queued entry of path (each path has one) while it has takes left;
  // the caller holds the lock.
  Entry* Untaken(const std::string& path) {
    for (Entry& e : entries_) {
      if (e.path == path && e.takes > 0) return &e;
    }
    return nullptr;
  }

  static void LowerThisThreadsPriority() {
#ifdef __linux__
    // Linux keeps a nice value per thread: this one alone steps back.
    setpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid), kBackgroundNice);
#endif
  }

  // The threads Start counted, made once (by Start or by Resume).
  void StartWorkers() {
    for (; idleWorkers_ > 0; --idleWorkers_) workers_.emplace_back([this] { Work(); });
  }

  void Work() {
    bool lowered = false;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      while (next_ < entries_.size() && entries_[next_].state != PENDING) ++next_;
      if (next_ >= entries_.size()) return;
      if (next_ >= now_ && !resumed_) {
        wake_.wait(lock);
        continue;
      }
      if (next_ >= now_ && !lowered) {
        lowered = true;
        LowerThisThreadsPriority();
      }
      Entry& entry = entries_[next_++];
      entry.state = RUNNING;
      lock.unlock();
      Result result = decode_(entry.path, stop_);
      lock.lock();
      entry.result = std::move(result);
      entry.state = DONE;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable done_;
  // Workers waiting for Resume (or Stop).
  std::condition_variable wake_;
  // Entries [0, now_) are decoded at once, the rest once resumed_.
  size_t now_ = 0;
  bool resumed_ = false;
  // Set by Stop for the decoders in hand.
  std::atomic<bool> stop_{false};
  // Never resized while workers run, so references into it stay valid.
  std::vector<Entry> entries_;
  size_t next_ = 0;
  Decode decode_;
  Copy copy_;
  std::vector<std::thread> workers_;
  // Threads counted for the queue but not made yet.
  unsigned idleWorkers_ = 0;
};

#endif
