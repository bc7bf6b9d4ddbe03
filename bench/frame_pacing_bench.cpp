// Frame pacing of the real engine loop on a window: 300 frames at the
// 60 fps cap with a light scene, reporting the frame-time statistics and
// what the paced frames cost the process in CPU time (the wait included:
// a wait that spins shows up here, one that sleeps does not).
// Needs an X display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"

namespace {

double Seconds(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

void BM_FramePacing60(benchmark::State& state) {
  if (!getenv("DISPLAY")) {
    state.SkipWithError("needs an X display: run under xvfb-run");
    return;
  }
  QNSysInit(nullptr, 1, 1200, 600, 0, 60, nullptr);
  QNGfxSetBackgroundColor(0, 0, 0);
  QNGfxMeshStart();
  QNGfxTriAdd(-50, -50, 0xFFFF8000u, 0, 1, 50, -50, 0xFFFF8000u, 1, 1, 50, 50, 0xFFFF8000u, 1, 0);
  QNGfxVertexList* tri = QNGfxMeshEnd();
  std::vector<double> times;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    times.clear();
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
    for (int i = 0; i < 300; ++i) {
      QNSysFrameStart();
      QNInputUpdate();
      QNGfxSetRenderMode(QN_GFX_RM_COLOR);
      QNGfxSetPosition((float)(i % 200) - 100.0f, 0.0f);
      QNGfxMeshDraw(tri, QN_GFX_DM_TRIANGLES);
      QNSysFrameEnd();
      times.push_back(QNFrameRateControllerGetFrameTime() * 1000.0);
    }
    cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall = Seconds(CLOCK_MONOTONIC) - wall0;
  }
  QNGfxMeshFree(tri);
  QNSysExit();

  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
  double var = 0;
  for (double t : times) var += (t - mean) * (t - mean);
  state.counters["mean_ms"] = mean;
  state.counters["stddev_ms"] = std::sqrt(var / times.size());
  state.counters["min_ms"] = sorted.front();
  state.counters["p50_ms"] = sorted[sorted.size() / 2];
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["max_ms"] = sorted.back();
  state.counters["fps"] = 1000.0 / mean;
  // Process CPU (every thread, the GL driver's included) per paced frame,
  // and as a share of one core over the run.
  state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / times.size();
  state.counters["cpu_core_pct"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_FramePacing60)->Iterations(1)->Unit(benchmark::kMillisecond);

// What one frame of the engine costs without the wait (fixed 1/60 s step):
// the headroom left inside the 16.7 ms budget.
void BM_FrameCostFixedStep(benchmark::State& state) {
  if (!getenv("DISPLAY")) {
    state.SkipWithError("needs an X display: run under xvfb-run");
    return;
  }
  QNTimeSetFixedStep(60);
  QNSysInit(nullptr, 1, 1200, 600, 0, 60, nullptr);
  QNGfxMeshStart();
  QNGfxTriAdd(-50, -50, 0xFFFF8000u, 0, 1, 50, -50, 0xFFFF8000u, 1, 1, 50, 50, 0xFFFF8000u, 1, 0);
  QNGfxVertexList* tri = QNGfxMeshEnd();
  for (auto _ : state) {
    QNSysFrameStart();
    QNInputUpdate();
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxMeshDraw(tri, QN_GFX_DM_TRIANGLES);
    QNSysFrameEnd();
  }
  QNGfxMeshFree(tri);
  QNSysExit();
  QNTimeSetFixedStep(0);
}
BENCHMARK(BM_FrameCostFixedStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
