// The application window, the frame bracket every frame runs inside, and
// the per-frame event pump.
#ifndef QN_SYSTEM_H
#define QN_SYSTEM_H

#include "QNTypes.h"

#define QN_ENGINE_VERSION 3.05

QN_C_BEGIN

// 1 while the window is the active (focused) window.
extern int gQNSysAppActive;
// Full-screen state and the screen-to-window size ratios (1.0 in a window):
// the renderer stretches its picture by them and the input module divides
// cursor positions by them.
extern bool gFullScreen;
extern f32 gFullScreenScaleX;
extern f32 gFullScreenScaleY;

// instance, show and windowProc are the Windows entry's values; they have no
// meaning here and are ignored. console is ignored too: the standard streams
// already are the console. Opens a centred window of exactly width x height
// client pixels captioned "Quorin Engine", then starts the renderer, input
// and the frame-rate controller; returns 1. The game does not test the
// result, so a window or renderer that cannot start ends the process with a
// report, and a missing display with a message that says how to run it.
int QNSysInit(void* instance, int show, s32 width, s32 height, int console,
              u32 frameRate, void* windowProc);
void QNSysReset(void);
void QNSysExit(void);

void QNSysFrameStart(void);
// Presents the frame, waits it out, then pumps the events.
void QNSysFrameEnd(void);
// Handles every waiting window-system event (and the scripted input); never
// waits.
void QNSysUpdate(void);

// 1: borderless full screen over the whole desktop; 0: back to the centred
// window of the size given at start-up.
void QNToogleFullScreen(bool flag);

void* QNSysGetWindowHandle(void);
void QNSysSetWindowTitle(const char* title);
// 0 once the window has been closed.
int QNSysDoesWindowExist(void);

// Test hook: behave as if the user closed the window (seen at the next pump).
void QNSysRequestClose(void);

// An interrupt, termination or hang-up (SIGINT, SIGTERM, SIGHUP) ends the
// run as a closed window does: the frame in hand and any save finish, the
// screens unload, and the program exits normally. QNSysInit installs the
// handlers; a run without a window calls this itself.
void QNSysCatchStopSignals(void);
// 1 once such a signal has arrived.
int QNSysStopSignalled(void);
// The game declines a close the player asked for (to ask a question
// first): the window, still open, counts as open again.
void QNSysCancelClose(void);
// 1 while `path` is still being downloaded after start-up (the browser
// build); such a file must not be reported missing yet.
int QNSysFileArriving(const char* path);
// Files still to come after start-up, and how many came or will come in all.
void QNSysFilesArriving(s32* left, s32* total);

QN_C_END

#endif
