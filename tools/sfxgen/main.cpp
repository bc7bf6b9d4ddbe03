// sfxgen: renders every music track and effect of the game into Ogg Vorbis
// files under the given Resources directory.
//   sfxgen <Resources dir> [substring ...]   (substrings pick a subset)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "music.h"
#include "oggwriter.h"

namespace {

// One entry per output file, built by the macros below: music entries set only `music` and carry
// id -1 and take 0, while effect entries set only `effect` and use `id` and `take`.
struct Job {
  const char* path;
  sfx::Stereo (*music)();
  sfx::Mono (*effect)(int, sfx::Rng&);
  int id;
  int take;
};

// Each VEX_MUSIC or VEX_SFX line in sound_list.def becomes one job, so the job order follows the
// list file.
const Job kJobs[] = {
#define VEX_MUSIC(path, recipe) {path, sfx::recipe, nullptr, -1, 0},
#define VEX_SFX(id, path, recipe, take) {path, nullptr, sfx::recipe, id, take},
#include "sound_list.def"
#undef VEX_MUSIC
#undef VEX_SFX
};

constexpr float kQuality = 0.4f;

bool Run(const Job& job, const std::filesystem::path& root, std::string* error) {
  std::filesystem::path out = root / job.path;
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  if (ec) {
    *error = "cannot create " + out.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  bool ok;
  if (job.music) {
    sfx::Stereo s = job.music();
    ok = sfx::WriteOgg(tmp.string(), {&s.l, &s.r}, kQuality, error);
  } else {
    // The seed depends only on the id (id 3 gives 3 * 7919 + 17 = 23774), so reruns reproduce each
    // effect and both takes of a pair start from the same seed.
    sfx::Rng rng(static_cast<uint64_t>(job.id) * 7919u + 17u);
    sfx::Mono m = job.effect(job.take, rng);
    ok = sfx::WriteOgg(tmp.string(), {&m}, kQuality, error);
  }
  if (!ok) return false;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    *error = "cannot rename to " + out.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sfxgen <Resources dir> [substring ...]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::vector<const Job*> todo;
  for (const Job& j : kJobs) {
    // With no substrings every job is picked; otherwise a job is picked if its path contains any
    // one of them.
    bool pick = argc == 2;
    for (int a = 2; a < argc; ++a)
      if (std::string(j.path).find(argv[a]) != std::string::npos) pick = true;
    if (pick) todo.push_back(&j);
  }
  // The battle track is by far the longest job: start it first so the other
  // thread works through everything else meanwhile.
  std::stable_partition(todo.begin(), todo.end(),
                        [](const Job* j) { return j->music == sfx::BattleMusic; });

  auto t0 = std::chrono::steady_clock::now();
  // Shared job counter: each worker claims an index with next++, so every picked job runs exactly
  // once across both threads.
  std::atomic<size_t> next{0};
  // Once set, neither worker claims further jobs, although a job already running is allowed to
  // finish.
  std::atomic<bool> failed{false};
  // Keeps the two threads' error lines from interleaving on stderr.
  std::mutex printLock;
  auto worker = [&] {
    // `i` is assigned in the condition before any use; when `failed` is already set,
    // short-circuiting skips the increment.
    for (size_t i; !failed && (i = next++) < todo.size();) {
      std::string error;
      if (!Run(*todo[i], root, &error)) {
        std::lock_guard<std::mutex> lock(printLock);
        std::fprintf(stderr, "sfxgen: %s: %s\n", todo[i]->path, error.c_str());
        failed = true;
      }
    }
  };
  std::thread helper(worker);
  // The main thread acts as the second worker, so exactly two jobs render at a time.
  worker();
  helper.join();
  // Exits with 1 after any job failure; usage errors return 2.
  if (failed) return 1;
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("sfxgen: %zu sound files in %.1f s\n", todo.size(), secs);
  return 0;
}
