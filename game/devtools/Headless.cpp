#include "devtools/Headless.h"

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "audio/AudioSystem.h"
#include "devtools/TestDriver.h"

namespace {

constexpr u32 kFrameRate = 60;

void AudioUpdate() {
  if (gAudio) gAudio->Update();
}

void CursorPosition(int32_t* x, int32_t* y) { QNInputGetCursorPosition(x, y); }

void HeadlessFrameEnd() {
  TestDriverBeforeFrameEnd();
  QNFrameRateControllerEnd();
  // What the event pump does for scripted input.
  QNInputApplyScripted();
}

int HeadlessOpen() { return !TestDriverCloseRequested() && !QNSysStopSignalled(); }

// Whether the frame under way was started for drawing.
bool sDrawing = false;

void SelectiveFrameStart() {
  sDrawing = TestDriverDrawsFrame();
  if (!sDrawing) {
    QNFrameRateControllerStart();
    // The cursor maps through the window as it is now, drawn or not.
    QNSysRefreshLetterbox();
    return;
  }
  QNSysFrameStart();
}

void SelectiveFrameEnd() {
  TestDriverBeforeFrameEnd();
  if (sDrawing) {
    QNSysFrameEnd();
    return;
  }
  QNFrameRateControllerEnd();
  QNSysUpdate();
}

}  // namespace

void HeadlessSystemInit() {
  // Stopped by a signal, it shuts down as the drawn game does.
  QNSysCatchStopSignals();
  QNInputInit();
  QNFrameRateControllerInit(kFrameRate);
}

void HeadlessSystemExit() { QNInputExit(); }

LoopPlatform HeadlessLoopPlatform() {
  return {QNFrameRateControllerStart, QNInputUpdate, HeadlessFrameEnd, HeadlessOpen,
          CursorPosition, AudioUpdate};
}

LoopPlatform SelectiveDrawLoopPlatform() {
  LoopPlatform p = EngineLoopPlatform();
  p.frameStart = SelectiveFrameStart;
  p.frameEnd = SelectiveFrameEnd;
  return p;
}
