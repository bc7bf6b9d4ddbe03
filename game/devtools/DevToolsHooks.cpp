/*
 * Puts together the table of hooks the game's loop calls. It connects the test driver's frame-end,
 * drawing, seed, close and trace functions, the headless start and stop, and the frame-time marks.
 */
#include "devtools/DevToolsHooks.h"

#include "devtools/FrameTimes.h"
#include "devtools/Headless.h"
#include "devtools/TestDriver.h"

namespace {

// Passes each loop phase to the matching gFrameTimes timer.
void MarkFrame(FrameMark mark) {
  switch (mark) {
    case FrameMark::kUpdateBegin: gFrameTimes.UpdateBegin(); break;
    case FrameMark::kUpdateEnd: gFrameTimes.UpdateEnd(); break;
    case FrameMark::kDrawBegin: gFrameTimes.DrawBegin(); break;
    case FrameMark::kDrawEnd: gFrameTimes.DrawEnd(); break;
    case FrameMark::kFrameDone: gFrameTimes.FrameDone(); break;
  }
}

LoopPlatform StartHeadless() {
  // The headless system is set up before its loop platform is handed back.
  HeadlessSystemInit();
  return HeadlessLoopPlatform();
}

}  // namespace

DevTools DriverTools() {
  DevTools t;
  t.systemStarted = TestDriverSystemStarted;
  t.seed = TestDriverSeed;
  t.beforeFrameEnd = TestDriverBeforeFrameEnd;
  t.drawsFrame = TestDriverDrawsFrame;
  t.closeRequested = TestDriverCloseRequested;
  t.frameMark = MarkFrame;
  t.frame = TestDriverFrame;
  t.tracesInput = TestDriverTracesInput;
  t.startHeadless = StartHeadless;
  t.stopHeadless = HeadlessSystemExit;
  t.drawOnlySomeFrames = SelectiveDrawLoopPlatform;
  return t;
}

void InstallDevTools() { gDevTools = DriverTools(); }
