// Window lifecycle, frame bracket and event pump.
#include "QNSystem.h"

#include <signal.h>
#include <stdio.h>
#include <string.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "QNGraphics.h"
#include "QNInput.h"
#include "QNLetterbox.h"
#include "QNTime.h"
#include "platform/QNPlatform.h"
#include "platform/QNPlatformImage.h"

namespace {

int sWindowExists = 0;
bool sCloseRequested = false;
volatile sig_atomic_t sStopSignal = 0;

void OnStopSignal(int) { sStopSignal = 1; }

bool sMinimized = false;
// Sampled at each frame start: in the background (unfocused or minimised)
// now, and at the frame start before.
bool sBackgroundNow = false;
bool sBackgroundBefore = false;
bool sFollowFocus = true;
// Frames ended since the window opened.
int sFramesEnded = 0;
// The size the window has (or returns to) when it is not full screen.
s32 sWindowedWidth = 0;
s32 sWindowedHeight = 0;

void HandleEvent(const QNPlatformEvent* event) {
  switch (event->type) {
    case QN_PEV_CLOSE:
      sWindowExists = 0;
      break;
    case QN_PEV_RESIZED:
      if (!gFullScreen && event->x > 0 && event->y > 0) {
        sWindowedWidth = event->x;
        sWindowedHeight = event->y;
      }
      break;
    case QN_PEV_MINIMIZED:
      sMinimized = true;
      break;
    case QN_PEV_RESTORED:
      sMinimized = false;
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
  sMinimized = sBackgroundNow = sBackgroundBefore = false;
  sFramesEnded = 0;
  // On a desktop smaller than the view the window starts smaller, never
  // partly off screen.
  s32 areaX = 0, areaY = 0, areaW = 0, areaH = 0;
  if (!QNPlatformUsableArea(&areaX, &areaY, &areaW, &areaH)) areaW = areaH = 0;
  QNLetterboxFitCapped(&sWindowedWidth, &sWindowedHeight, width, height, areaW, areaH);
  if (!QNPlatformWindowOpen("Quorin Engine", sWindowedWidth, sWindowedHeight))
    QN_FATAL_ERROR("the window could not be created\n");
  sWindowExists = 1;
  // A freshly shown window is the active one.
  gQNSysAppActive = 1;

  // The game goes straight on to load textures and draw: without a renderer
  // it could only crash later, so stop here with the reason.
  if (!QNGfxInit(width, height))
    QN_FATAL_ERROR("the renderer could not start: no OpenGL context for the window\n");
  QNSysRefreshLetterbox();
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
  QNLetterboxFit(&gQNLetterbox, QNGetWindowWidth(), QNGetWindowHeight(), 0, 0);
}

void QNSysFrameStart(void) {
  QNFrameRateControllerStart();
  sBackgroundBefore = sBackgroundNow;
  sBackgroundNow = sWindowExists && sFollowFocus && (!gQNSysAppActive || sMinimized);
  QNSysRefreshLetterbox();
  QNGfxStart();
}

void QNSysFrameEnd(void) {
  QNGfxEnd();
  // The frame is on screen: what is left of it before the pacing wait goes
  // to textures still waiting for their pixels. The first frame, and the
  // events the window sends with it, have the cores to themselves: the
  // background work starts with the second.
  if (++sFramesEnded >= 2) QNGfxTextureUploadPending(QNFrameRateControllerGetTimeLeft());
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
  QNPlatformWindowSetFullScreen(flag, sWindowedWidth, sWindowedHeight);
  QNSysRefreshLetterbox();
}

void QNSysGetWindowedSize(s32* width, s32* height) {
  *width = sWindowedWidth;
  *height = sWindowedHeight;
}

void QNSysSetWindowedSize(s32 width, s32 height) {
  if (width <= 0 || height <= 0) return;
  // A size from a bigger desktop shrinks, in its own proportions, to fit.
  s32 areaX = 0, areaY = 0, areaW = 0, areaH = 0;
  if (sWindowExists && QNPlatformUsableArea(&areaX, &areaY, &areaW, &areaH))
    QNLetterboxFitCapped(&width, &height, width, height, areaW, areaH);
  sWindowedWidth = width;
  sWindowedHeight = height;
  if (!gFullScreen) {
    QNPlatformWindowSetSize(width, height);
    QNSysRefreshLetterbox();
  }
}

void QNSysRefreshLetterbox(void) {
  s32 w = 0, h = 0;
  QNPlatformDrawableSize(&w, &h);
  QNLetterboxFit(&gQNLetterbox, QNGetWindowWidth(), QNGetWindowHeight(), w, h);
  gFullScreenScaleX = gFullScreenScaleY = gQNLetterbox.scale;
}

int QNSysSetWindowIcon(const char* pngPath) {
  u8* pixels = nullptr;
  s32 w = 0, h = 0;
  char reason[256];
  if (!pngPath || !QNPlatformDecodePngRGBA(pngPath, &pixels, &w, &h, reason, sizeof(reason)))
    return 0;
  QNPlatformWindowSetIcon(pixels, w, h);
  free(pixels);
  return 1;
}

int QNSysIsMinimized(void) { return sMinimized ? 1 : 0; }

int QNSysCheckWentToBackground(void) { return sBackgroundNow && !sBackgroundBefore; }

void QNSysFollowFocus(int on) { sFollowFocus = on != 0; }

void* QNSysGetWindowHandle(void) { return QNPlatformWindowHandle(); }

void QNSysSetWindowTitle(const char* title) { QNPlatformWindowSetTitle(title); }

int QNSysDoesWindowExist(void) { return sWindowExists; }

void QNSysRequestClose(void) { sCloseRequested = true; }

int QNSysFileArriving(const char* path) { return path ? QNPlatformFileArriving(path) : 0; }

void QNSysFilesArriving(s32* left, s32* total) { QNPlatformFilesArriving(left, total); }

void QNSysMakeFolders(const char* path) {
  if (!path) return;
  const std::string p = path;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') mkdir(p.substr(0, i).c_str(), 0755);
  }
}

QN_C_END
