/*
 * Sums each frame's update and draw seconds between Begin and End calls, which share one mark.
 * FrameDone folds them into the stretch's totals and maxima, then prints and resets after
 * kReportFrames frames.
 */
#include "devtools/FrameTimes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "QNGraphics.h"

FrameTimes gFrameTimes;

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameTimes::FrameTimes() : now(SteadySeconds), finishDrawing(QNGfxFinish) {}

void FrameTimes::UpdateBegin() {
  if (enabled) mark_ = now();
}

void FrameTimes::UpdateEnd() {
  if (enabled) frameUpdate_ += now() - mark_;
}

void FrameTimes::DrawBegin() {
  if (enabled) mark_ = now();
}

void FrameTimes::DrawEnd() {
  if (!enabled) return;
  // Waiting first charges the GL work queued so far to this stretch.
  finishDrawing();
  frameDraw_ += now() - mark_;
}

void FrameTimes::FrameDone() {
  if (!enabled) return;
  sumUpdate_ += frameUpdate_;
  sumDraw_ += frameDraw_;
  maxUpdate_ = std::max(maxUpdate_, frameUpdate_);
  maxDraw_ = std::max(maxDraw_, frameDraw_);
  frameUpdate_ = frameDraw_ = 0;
  if (++frames_ < kReportFrames) return;
  // Over 180 frames, a 0.9 s update total gives 0.9 * 1000 / 180 = 5.00 ms mean.
  const double ms = 1000.0 / frames_;
  std::printf("Frame times over %d frames: update %.2f ms (slowest %.2f), draw %.2f ms (slowest %.2f)\n",
              frames_, sumUpdate_ * ms, maxUpdate_ * 1000.0, sumDraw_ * ms, maxDraw_ * 1000.0);
  std::fflush(stdout);
  sumUpdate_ = sumDraw_ = maxUpdate_ = maxDraw_ = 0;
  frames_ = 0;
}
