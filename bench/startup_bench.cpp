// Start-up time: from entering the game to the end of its first presented
// frame, with every texture, mesh, font and sound loaded. Each iteration
// starts the whole game in a child process (the engine starts once per
// process) and reads the figure back through a pipe. Needs a display:
//   xvfb-run -a build/bench/startup_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "BenchSupport.h"

#include "devtools/DevToolsHooks.h"
#include "devtools/TestDriver.h"
#include "framework/GameLoop.h"

namespace {

double StartOnce() {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    DriverOptions options;
    options.windowed = true;
    options.frames = 1;
    options.active = true;
    std::string error;
    InstallDevTools();
    TestDriverStart(options, &error);
    RunGame(options);
    const double seconds = gStartupSeconds;
    if (write(fds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  double seconds = -1;
  if (read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return seconds;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  EnterBuildRoot();
  char folder[] = "/tmp/vexmire_bench_XXXXXX";
  if (mkdtemp(folder)) setenv("VEXMIRE_PROFILE_DIR", folder, 1);
  for (auto _ : state) {
    const double seconds = StartOnce();
    if (seconds <= 0) {
      state.SkipWithError("the game did not start (display? Resources/?)");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
