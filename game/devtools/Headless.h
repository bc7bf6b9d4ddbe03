// Runs without drawing. --headless: no window, no GL, no images or fonts;
// the input and frame-rate controller run on their own and the screens'
// updates run exactly as in a drawn run (a battle's rules never read a
// picture; objects without one keep a null texture and mesh). Draw-skipping
// with a window (--draw-only-screenshots): frames not drawn are neither
// cleared nor presented.
#ifndef VEXMIRE_HEADLESS_H
#define VEXMIRE_HEADLESS_H

#include "framework/GameLoop.h"

// The engine pieces a headless run needs in place of QNSysInit / QNSysExit.
void HeadlessSystemInit();
void HeadlessSystemExit();

// The loop's engine calls without a window: the run ends when the driver
// asks for a close.
LoopPlatform HeadlessLoopPlatform();
// The loop's engine calls with a window, where a frame the driver does not
// draw is neither started nor presented (its events are still pumped).
LoopPlatform SelectiveDrawLoopPlatform();

#endif
