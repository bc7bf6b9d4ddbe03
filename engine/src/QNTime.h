// Wall clock, frame-rate controller and the engine's random float.
#ifndef QN_TIME_H
#define QN_TIME_H

#include "QNTypes.h"

QN_C_BEGIN

// Seconds from a monotonic high-resolution counter; also stored through
// pTime when it is not null. Only differences are meaningful.
f64 QNGetTime(f64* pTime);

// rand() reduced to the 15-bit range the game was tuned for, over 32767:
// a float in [0, 1] that can be exactly 0 and exactly 1.
f32 QNRandFloat(void);

void QNFrameRateControllerInit(u32 frameRate);
void QNFrameRateControllerReset(void);
void QNFrameRateControllerStart(void);
void QNFrameRateControllerEnd(void);
f64 QNFrameRateControllerGetFrameTime(void);
// Seconds the running frame may still last before its end would wait: 0
// without a frame-rate limit and in fixed-step mode (which never waits).
f64 QNFrameRateControllerGetTimeLeft(void);
u32 QNFrameRateControllerGetFrameCount(void);

// Deterministic runs (tests, recordings): with a non-zero rate the counter
// behind QNGetTime becomes virtual. It stands still inside a frame and
// advances by exactly 1/rate seconds at each frame end, without any wait.
// 0 returns to the real clock. Off by default.
void QNTimeSetFixedStep(u32 framesPerSecond);
u32 QNTimeGetFixedStep(void);

QN_C_END

#endif
