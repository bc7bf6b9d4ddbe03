// Clock and frame pacing. The controller measures each frame and waits at
// its end until the frame has lasted at least 1 / maxFrameRate seconds: it
// sleeps through most of the wait and spins only through its last fraction,
// where a sleep could overshoot, so pacing stays exact without keeping a
// core busy.
#include "QNTime.h"

#include <errno.h>
#include <time.h>

namespace {

// The counter: nanoseconds of CLOCK_MONOTONIC, or a virtual tick count in
// fixed-step mode, where one frame is exactly kVirtualTicksPerFrame ticks.
constexpr u64 kRealFrequency = 1000000000ull;
constexpr u64 kVirtualTicksPerFrame = 1000000ull;

u32 sFixedStepRate = 0;
u64 sVirtualCounter = 0;

u64 CounterFrequency() {
  return sFixedStepRate ? (u64)sFixedStepRate * kVirtualTicksPerFrame : kRealFrequency;
}

u64 Counter() {
  if (sFixedStepRate) return sVirtualCounter;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (u64)ts.tv_sec * kRealFrequency + (u64)ts.tv_nsec;
}

f64 sMaxFrameRate = 0.0;
f64 sFrameRate = 0.0;
f64 sFrameTime = 0.0;
f64 sMinFrameTime = 0.0;
u32 sFrameCount = 0;
u64 sCounterFrequency = kRealFrequency;
f64 sSecondsPerTick = 1.0 / (f64)kRealFrequency;
u64 sFrameStartCounter = 0;

void ResetRates() {
  sFrameCount = 0;
  sFrameRate = sMaxFrameRate;
  if (sFrameRate == 0.0) {
    sFrameTime = 0.0;
    sMinFrameTime = 0.0;
  } else {
    sFrameTime = 1.0 / sFrameRate;
    sMinFrameTime = 1.0 / sMaxFrameRate;
  }
}

// How much of a frame's wait is spun rather than slept: a sleep may wake
// this late (timer slack, a busy scheduler) without the frame running over.
constexpr f64 kSpinSeconds = 0.0012;

// Sleeps until kSpinSeconds before the frame's end, if that is still ahead.
void SleepMostOfWait() {
#ifdef __EMSCRIPTEN__
  // The browser's own frame callback paces the page; nothing to sleep here.
  return;
#endif
  if (sMinFrameTime <= 0.0) return;
  const u64 spinTicks = (u64)(kSpinSeconds * (f64)kRealFrequency);
  const u64 endTicks = sFrameStartCounter + (u64)(sMinFrameTime * (f64)kRealFrequency);
  if (endTicks <= spinTicks || Counter() + spinTicks >= endTicks) return;
  const u64 wake = endTicks - spinTicks;
  timespec until;
  until.tv_sec = (time_t)(wake / kRealFrequency);
  until.tv_nsec = (long)(wake % kRealFrequency);
  // An absolute deadline: a signal that cuts the sleep short just resumes it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

QN_C_BEGIN

f64 QNGetTime(f64* pTime) {
  const u64 f = CounterFrequency();
  const u64 c = Counter();
  const u64 whole = c / f;
  const f64 t = (f64)whole + (f64)(c - whole * f) / (f64)f;
  if (pTime) *pTime = t;
  return t;
}

f32 QNRandFloat(void) { return (f32)(rand() & 0x7FFF) / 32767.0f; }

void QNFrameRateControllerInit(u32 frameRate) {
  sMaxFrameRate = (f64)frameRate;
  ResetRates();
  sFrameStartCounter = Counter();
}

void QNFrameRateControllerReset(void) { ResetRates(); }

void QNFrameRateControllerStart(void) {
  sCounterFrequency = CounterFrequency();
  sSecondsPerTick = 1.0 / (f64)sCounterFrequency;
  sFrameStartCounter = Counter();
}

void QNFrameRateControllerEnd(void) {
  if (sFixedStepRate) sVirtualCounter = sFrameStartCounter + kVirtualTicksPerFrame;
  else SleepMostOfWait();
  do {
    sFrameTime = (f64)(Counter() - sFrameStartCounter) * sSecondsPerTick;
  } while (sFrameTime < sMinFrameTime && !sFixedStepRate);
  sFrameRate = 1.0 / sFrameTime;
  ++sFrameCount;
}

f64 QNFrameRateControllerGetFrameTime(void) { return sFrameTime; }

f64 QNFrameRateControllerGetTimeLeft(void) {
  if (sFixedStepRate || sMinFrameTime <= 0.0) return 0.0;
  const f64 spent = (f64)(Counter() - sFrameStartCounter) * sSecondsPerTick;
  return spent < sMinFrameTime ? sMinFrameTime - spent : 0.0;
}

u32 QNFrameRateControllerGetFrameCount(void) { return sFrameCount; }

void QNTimeSetFixedStep(u32 framesPerSecond) {
  if (framesPerSecond && !sFixedStepRate) sVirtualCounter = 0;
  sFixedStepRate = framesPerSecond;
  sCounterFrequency = CounterFrequency();
  sSecondsPerTick = 1.0 / (f64)sCounterFrequency;
}

u32 QNTimeGetFixedStep(void) { return sFixedStepRate; }

QN_C_END
