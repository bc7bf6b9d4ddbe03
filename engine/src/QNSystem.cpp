// Window lifecycle, frame bracket and event pump.
#include "QNSystem.h"

#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNTime.h"
#include "platform/QNPlatform.h"

namespace {

int sWindowExists = 0;
bool sCloseRequested = false;
volatile sig_atomic_t sStopSignal = 0;

void OnStopSignal(int) { sStopSignal = 1; }

void HandleEvent(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_CLOSE:
      sWindowExists = 0;
      break;
    case QN_PEV_FOCUS_GAINED:
      gQNSysAppActive = 1;
      break;
    case QN_PEV_FOCUS_LOST:
      gQNSysAppActive = 0;
      QNInputHandleEvent(event);
      break;
    default:
      QNInputHandleEvent(event);
      break;
  }
}

}  // namespace

QN_C_BEGIN

int gQNSysAppActive = 0;
bool gFullScreen = false;
f32 gFullScreenScaleX = 1.0f;
f32 gFullScreenScaleY = 1.0f;

int QNSysInit(void* instance, int show, s32 width, s32 height, int console,
              u32 frameRate, void* windowProc) {
  (void)instance;
  (void)show;
  (void)console;
  (void)windowProc;

  printf("Quorin Engine version: %2.2f\n\n", QN_ENGINE_VERSION);
  fflush(stdout);

  gFullScreen = false;
  gFullScreenScaleX = gFullScreenScaleY = 1.0f;
  sCloseRequested = false;
  // Ours before the window system starts, so it keeps them (it installs
  // its own only where none is set).
  QNSysCatchStopSignals();
  if (!QNPlatformWindowOpen("Quorin Engine", width, height))
    QN_FATAL_ERROR("the window could not be created\n");
  sWindowExists = 1;
  // A freshly shown window is the active one.
  gQNSysAppActive = 1;

  // The game goes straight on to load textures and draw: without a renderer
  // it could only crash later, so stop here with the reason.
  if (!QNGfxInit(width, height))
    QN_FATAL_ERROR("the renderer could not start: no OpenGL context for the window\n");
  if (!QNInputInit()) return 0;
  QNFrameRateControllerInit(frameRate);
  return 1;
}

void QNSysReset(void) {
  QNFrameRateControllerReset();
  QNInputReset();
}

void QNSysExit(void) {
  QNInputExit();
  QNGfxExit();
  QNPlatformWindowClose();
  sWindowExists = 0;
  gFullScreen = false;
  gFullScreenScaleX = gFullScreenScaleY = 1.0f;
}

void QNSysFrameStart(void) {
  QNFrameRateControllerStart();
  QNGfxStart();
}

void QNSysFrameEnd(void) {
  QNGfxEnd();
  // The frame is on screen: what is left of it before the pacing wait goes
  // to textures still waiting for their pixels.
  QNGfxTextureUploadPending(QNFrameRateControllerGetTimeLeft());
  QNFrameRateControllerEnd();
  QNSysUpdate();
}

void QNSysUpdate(void) {
  QNPlatformPumpEvents(HandleEvent);
  QNInputApplyScripted();
  if (sCloseRequested || sStopSignal) {
    sCloseRequested = false;
    sWindowExists = 0;
  }
}

void QNSysCatchStopSignals(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // Interrupted reads and writes (a save) carry on.
  sa.sa_flags = SA_RESTART;
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int sig : signals) sigaction(sig, &sa, nullptr);
}

int QNSysStopSignalled(void) { return sStopSignal ? 1 : 0; }

void QNSysCancelClose(void) {
  if (QNPlatformWindowIsOpen() && !sStopSignal) sWindowExists = 1;
}

void QNToogleFullScreen(bool flag) {
  gFullScreen = flag;
  s32 screenW = 0, screenH = 0;
  QNPlatformScreenSize(&screenW, &screenH);
  const s32 winW = QNGetWindowWidth();
  const s32 winH = QNGetWindowHeight();
  if (flag && screenW > 0 && screenH > 0 && winW > 0 && winH > 0) {
    gFullScreenScaleX = (f32)screenW / (f32)winW;
    gFullScreenScaleY = (f32)screenH / (f32)winH;
  } else {
    gFullScreenScaleX = gFullScreenScaleY = 1.0f;
  }
  QNPlatformWindowSetFullScreen(flag, winW, winH);
}

void* QNSysGetWindowHandle(void) { return QNPlatformWindowHandle(); }

void QNSysSetWindowTitle(const char* title) { QNPlatformWindowSetTitle(title); }

int QNSysDoesWindowExist(void) { return sWindowExists; }

void QNSysRequestClose(void) { sCloseRequested = true; }

int QNSysFileArriving(const char* path) { return path ? QNPlatformFileArriving(path) : 0; }

void QNSysFilesArriving(s32* left, s32* total) { QNPlatformFilesArriving(left, total); }

QN_C_END
