// The application window, the frame bracket every frame runs inside, and
// the per-frame event pump.
#ifndef QN_SYSTEM_H
#define QN_SYSTEM_H

#include "QNTypes.h"

#define QN_ENGINE_VERSION 3.05

QN_C_BEGIN

// 1 while the window is the active (focused) window.
extern int gQNSysAppActive;
// Full-screen state, the one every control that shows or switches it reads.
extern bool gFullScreen;
// Drawable pixels per view pixel of the letterboxed picture (gQNLetterbox),
// the same on both axes; 1.0 in a window of the view's own size.
extern f32 gFullScreenScaleX;
extern f32 gFullScreenScaleY;

// instance, show and windowProc are the Windows entry's values; they have no
// meaning here and are ignored. console is ignored too: the standard streams
// already are the console. The view is width x height pixels; the window
// opens centred and resizable at that client size, or at the largest size
// of its proportions that fits the usable desktop, captioned "Quorin
// Engine", then starts the renderer, input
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
// window of its last windowed size.
void QNToogleFullScreen(bool flag);

// The window's size while it is not full screen (what it returns to), and a
// new one (shrunk in its proportions to fit the usable desktop): the window
// takes it at once unless it is full screen.
void QNSysGetWindowedSize(s32* width, s32* height);
void QNSysSetWindowedSize(s32 width, s32 height);
// Fits the view into the drawable as it is now (the frame start does this
// every frame, so a resized window letterboxes from its next frame).
void QNSysRefreshLetterbox(void);
// The window's icon from a PNG file; 1 when it was set.
int QNSysSetWindowIcon(const char* pngPath);

// 1 while the window is minimised.
int QNSysIsMinimized(void);
// 1 in the frame the window went to the background (lost the focus or was
// minimised) since the frame before; frames are counted by QNSysFrameStart.
int QNSysCheckWentToBackground(void);
// With 0, the window is never reported as going to the background: a run
// that must replay frame for frame (a script, a recording) plays on
// whatever focus the display gives or takes. 1 (the default) follows it.
void QNSysFollowFocus(int on);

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
// Makes every folder along path (mkdir -p); ones already there are fine,
// and any other failure is left to the write that follows.
void QNSysMakeFolders(const char* path);

QN_C_END

#endif
